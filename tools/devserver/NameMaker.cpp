#include "NameMaker.h"

#include <iterator>

namespace devserver {

namespace {

const char* const kFamilyNames[] = {"Li",   "Wang", "Zhang", "Liu", "Chen",  "Yang",  "Zhao", "Huang",
                                    "Zhou", "Wu",   "Xu",    "Sun", "Ma",    "Zhu",   "Hu",   "Guo",
                                    "Lin",  "He",   "Gao",   "Luo", "Zheng", "Liang", "Xie",  "Song"};
const char* const kGivenNames[] = {"Wen",  "Bo",  "Jun",  "Hao",  "Yi",   "Ming", "Feng", "Lang",
                                   "Yun",  "Tai", "Xuan", "Jing", "Kang", "Rui",  "Shan", "Ping",
                                   "Heng", "Zhi", "Yan",  "Chao", "Lie",  "Wei",  "Qian", "Du"};

}  // namespace

std::string NameMaker::make(const std::function<bool(const std::string&)>& isTaken)
{
    std::uniform_int_distribution<std::size_t> family(0, std::size(kFamilyNames) - 1);
    std::uniform_int_distribution<std::size_t> given(0, std::size(kGivenNames) - 1);
    // Random picks first; once the plain names run short, a number makes
    // one free (the longest name, "ZhengHeng" plus three digits, is 12).
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name = std::string(kFamilyNames[family(random_)]) + kGivenNames[given(random_)];
        if (!isTaken(name)) return name;
    }
    std::uniform_int_distribution<int> number(1, 999);
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name =
            std::string(kFamilyNames[family(random_)]) + kGivenNames[given(random_)] + std::to_string(number(random_));
        if (!isTaken(name)) return name;
    }
    // Only finitely many names are taken, so counting up ends.
    for (long long n = 1;; ++n) {
        std::string name = "Role" + std::to_string(n);
        if (!isTaken(name)) return name;
    }
}

}  // namespace devserver
