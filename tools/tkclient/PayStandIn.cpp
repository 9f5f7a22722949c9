/*
 * Settles the payments recorded by the headless SDK: each "pay" call is checked, posted as a form
 * to the site, and reported back to the SDK in the same words the caller gets. The SDK's record is
 * left as it is, so a second call would post the same payments again.
 */
#include "PayStandIn.h"

#include <httplib.h>

#include <cstdlib>

#include "engine/platform/FakeChannelSdk.h"

namespace tkclient {

namespace {

constexpr const char* kHttps = "https://";

}  // namespace

std::string PayStandIn::siteOf(const std::string& address)
{
    const std::size_t scheme = address.find("://");
    if (scheme == std::string::npos) return std::string();
    const std::size_t start = scheme + 3;
    return address.substr(start, address.find('/', start) - start);
}

std::vector<std::string> PayStandIn::settle() const
{
    eng::FakeChannelSdk& sdk = eng::FakeChannelSdk::headless();
    std::vector<std::string> outcomes;
    // The loop runs over its own copy, so calls recorded while a result is fired cannot disturb
    // it.
    const std::vector<eng::ChannelCall> calls = sdk.calls();
    for (const eng::ChannelCall& call : calls) {
        if (call.op != "pay") continue;
        const eng::ChannelPayment& payment = call.payment;
        const std::string& notify = payment.notifyUrl;
        if (notify.compare(0, 8, kHttps) != 0 || site_.empty()) {
            outcomes.push_back("refused: the notify address is not https");
            sdk.firePayFail(outcomes.back());
            continue;
        }
        const std::size_t pathAt = notify.find('/', 8);
        const std::string path = pathAt == std::string::npos ? std::string("/") : notify.substr(pathAt);
        const std::size_t colon = site_.rfind(':');
        httplib::Client http(site_.substr(0, colon),
                             colon == std::string::npos ? 80 : std::atoi(site_.substr(colon + 1).c_str()));
        http.set_connection_timeout(5);
        httplib::Params form{{"amount", std::to_string(payment.amount)},
                             {"count", std::to_string(payment.count)},
                             {"extra", payment.extra}};
        httplib::Result posted = http.Post(path, form);
        if (posted && posted->status == 200) {
            outcomes.push_back("paid " + std::to_string(payment.amount) + " fen for " + std::to_string(payment.count) +
                               " gold");
            sdk.firePaySuccess(outcomes.back());
        } else {
            // With no response at all there is no status to read, and -1 is shown.
            outcomes.push_back("the payment service refused (" + std::to_string(posted ? posted->status : -1) + ")");
            sdk.firePayFail(outcomes.back());
        }
    }
    return outcomes;
}

}  // namespace tkclient
