// One ad request: targeting keywords and network extras.
//
//   AdRequest request = AdRequest::Builder().AddKeyword("game").AddExtra("npa", "0").Build();
#pragma once

#include <map>
#include <set>
#include <string>

namespace platform::sdk {

// Plain containers that a nested builder fills through chained calls.
class AdRequest {
public:
    class Builder;

    std::set<std::string> keywords;
    std::map<std::string, std::string> extras;
};

class AdRequest::Builder {
public:
    Builder& AddKeyword(std::string keyword) {
        // A keyword added twice is kept once.
        request_.keywords.insert(std::move(keyword));
        return *this;
    }
    Builder& AddExtra(std::string key, std::string value) {
        // A repeated key overwrites its earlier value.
        request_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    // Returns a copy, so the builder can be extended and built again without changing earlier
    // requests.
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace platform::sdk
