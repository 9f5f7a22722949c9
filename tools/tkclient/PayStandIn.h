#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tkclient {

/// Plays the channel's payment service for the headless client: each
/// payment the game hands the headless channel SDK is checked for an https
/// notify address, then its amount, count and extra data are posted to the
/// same path on the development server's HTTP site, as the payment
/// service would, and the SDK reports success (or failure). Plain value;
/// main thread (the post is synchronous on loopback).
class PayStandIn {
public:
    /// `site`: "host:port" of the development server's HTTP site.
    explicit PayStandIn(std::string site) : site_(std::move(site)) {}

    /// "host:port" of an http or https address; empty when it names none.
    static std::string siteOf(const std::string& address);

    /// Settles every payment the headless SDK has recorded; call once
    /// before its record is cleared. What each came to, in words.
    std::vector<std::string> settle() const;

private:
    std::string site_;
};

}  // namespace tkclient
