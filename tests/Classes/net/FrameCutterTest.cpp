/*
 * Checks both directions of the wire format: cutting a byte stream into frames, and encoding a
 * command and body into one. Streams are written as literal bytes or made by the writer, then pass
 * through a helper that feeds them in chosen pieces and drains the cutter after each piece. The
 * literal bytes pin the layout independently of the writer: a little-endian 4-byte length that
 * counts the 6-byte header, a 2-byte signed command, then the body. Limits are tried at the
 * boundary and one step past it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "net/FrameCutter.h"
#include "net/FrameWriter.h"
#include "net/WireLimits.h"
#include "support/TableTest.h"

namespace {

// Takes ints so that values such as 0xfe can be listed without a narrowing error where char is
// signed. Zero bytes are kept.
std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

/// Feeds `stream` in pieces cut at `cuts` and collects every frame.
std::vector<WireFrame> cutAll(FrameCutter& cutter, const std::string& stream, const std::vector<std::size_t>& cuts,
                              FrameCutter::Result* last = nullptr)
{
    std::vector<WireFrame> frames;
    std::size_t from = 0;
    // The stream's end is added as the last cut, so an empty list feeds everything in one piece.
    // Cuts must ascend, because `end - from` is unsigned and would wrap.
    std::vector<std::size_t> ends = cuts;
    ends.push_back(stream.size());
    FrameCutter::Result result = FrameCutter::Result::NeedMore;
    for (std::size_t end : ends) {
        cutter.append(std::string_view(stream).substr(from, end - from));
        from = end;
        WireFrame frame;
        while ((result = cutter.next(frame)) == FrameCutter::Result::Ready) frames.push_back(frame);
    }
    // Each piece is drained until next() stops returning Ready, so this is NeedMore or Malformed.
    if (last) *last = result;
    return frames;
}

TEST(FrameCutter, EveryTwoWaySplitGivesTheSameFrames)
{
    // An empty-bodied frame, then a frame with a body, in one stream.
    const std::string stream = bytes({6, 0, 0, 0, 0x2b, 0x23, 9, 0, 0, 0, 5, 0, 'a', 0, 'c'});
    // Runs over all 16 cuts of the 15-byte stream, including 0 and 15, where one of the two pieces
    // is empty.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameCutter cutter;
        FrameCutter::Result last{};
        std::vector<WireFrame> frames = cutAll(cutter, stream, {cut}, &last);
        ASSERT_EQ(frames.size(), 2u) << "cut at " << cut;
        // Bytes 0x2b, 0x23 with the low byte first are 0x232b, which is 9003.
        EXPECT_EQ(frames[0].command, 9003);
        EXPECT_EQ(frames[0].body, "");
        EXPECT_EQ(frames[1].command, 5);
        // The explicit size is needed because a plain literal would stop at the zero byte.
        EXPECT_EQ(frames[1].body, std::string("a\0c", 3));
        EXPECT_EQ(last, FrameCutter::Result::NeedMore);
        EXPECT_EQ(cutter.buffered(), 0u);
    }
}

TEST(FrameCutter, OneByteAtATime)
{
    // The first frame is 306 bytes long, 0x0132, so its length field has two nonzero bytes that
    // arrive in separate pieces.
    const std::string stream = *FrameWriter::encode(600, std::string(300, 'x')) + *FrameWriter::encode(-3, "z");
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < stream.size(); ++i) cuts.push_back(i);
    FrameCutter cutter;
    std::vector<WireFrame> frames = cutAll(cutter, stream, cuts);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].body.size(), 300u);
    EXPECT_EQ(frames[1].command, -3);
}

TEST(FrameCutter, HeaderIsReadOnlyOnceSixBytesAreIn)
{
    FrameCutter cutter;
    WireFrame frame;
    cutter.append(bytes({2, 0, 0, 0, 1}));  // a bad length, but only 5 bytes so far
    EXPECT_EQ(cutter.next(frame), FrameCutter::Result::NeedMore);
    // The sixth byte completes the header, and only now is the length of 2 judged, being shorter
    // than the header itself.
    cutter.append(bytes({0}));
    EXPECT_EQ(cutter.next(frame), FrameCutter::Result::Malformed);
    EXPECT_EQ(cutter.badLength(), 2);
}

TEST(FrameCutter, LargestFrameIsWaitedFor)
{
    FrameCutter cutter;
    WireFrame frame;
    // Only the header is fed. NeedMore shows that the maximum itself is an allowed length.
    cutter.append(FrameWriter::header(WireLimits::kMaxFrameLength, 100));
    EXPECT_EQ(cutter.next(frame), FrameCutter::Result::NeedMore);
}

// Columns: name, declared length of the second frame.
struct BadLength {
    const char* name;
    int length;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const BadLength& c, std::ostream* os)
{
    *os << c.name;
}

class BadLengths : public ::testing::TestWithParam<BadLength> {};

TEST_P(BadLengths, AreMalformedAfterTheGoodFramesBeforeThem)
{
    // The good frame, the bad header and the tail reach the cutter in one append, so the good
    // frame must come out before the error is reported.
    const std::string stream = *FrameWriter::encode(7, "ok") + FrameWriter::header(GetParam().length, 8) + "tail";
    FrameCutter cutter;
    FrameCutter::Result last{};
    std::vector<WireFrame> frames = cutAll(cutter, stream, {}, &last);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].command, 7);
    EXPECT_EQ(last, FrameCutter::Result::Malformed);
    EXPECT_EQ(cutter.badLength(), GetParam().length);
    // Once malformed the stream stays unusable, whatever follows.
    cutter.append(*FrameWriter::encode(9, ""));
    WireFrame frame;
    EXPECT_EQ(cutter.next(frame), FrameCutter::Result::Malformed);
}

// "five" is one byte short of a header and "overMaximum" one past the limit. The negative rows
// need the length read as signed.
INSTANTIATE_TEST_SUITE_P(FrameCutter, BadLengths,
                         ::testing::Values(BadLength{"zero", 0}, BadLength{"five", 5}, BadLength{"minusOne", -1},
                                           BadLength{"mostNegative", INT_MIN},
                                           BadLength{"overMaximum", WireLimits::kMaxFrameLength + 1},
                                           BadLength{"largestInt", INT_MAX}),
                         eng::test::RowName());

TEST(FrameWriter, LiteralFrames)
{
    EXPECT_EQ(*FrameWriter::encode(0, ""), bytes({0x06, 0, 0, 0, 0, 0}));
    EXPECT_EQ(*FrameWriter::encode(9003, "ab"), bytes({0x08, 0, 0, 0, 0x2b, 0x23, 'a', 'b'}));
    // -2 is 0xfffe in two's complement, written low byte first as fe ff. The single zero byte
    // counts as body, giving length 7.
    EXPECT_EQ(*FrameWriter::encode(-2, std::string(1, '\0')), bytes({0x07, 0, 0, 0, 0xfe, 0xff, 0}));
    // header() writes the length unchecked, which is what lets tests build malformed frames.
    EXPECT_EQ(FrameWriter::header(-1, 1), bytes({0xff, 0xff, 0xff, 0xff, 1, 0}));
}

TEST(FrameWriter, RefusesABodyOverTheMaximum)
{
    // The limit is inclusive. Past it encode() returns an empty optional, so a result must be
    // checked before it is dereferenced when the body size is not known.
    EXPECT_TRUE(FrameWriter::encode(1, std::string(WireLimits::kMaxBodyLength, 'a')).has_value());
    EXPECT_FALSE(FrameWriter::encode(1, std::string(WireLimits::kMaxBodyLength + 1, 'a')).has_value());
}

}  // namespace
