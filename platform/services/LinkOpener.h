#pragma once
// Opening a link with the system (a store page). The caller lists the links for one page in order of
// preference (the store application's own scheme, then the same page on the web); the system opens the
// first one it has an application for. Every opener remembers the last link it opened.
//
// RecordingLinkOpener opens nothing and starts no program: it stands in for a phone whose store
// application takes the first link, for scripts and tests.

#include <string>
#include <vector>

namespace engine {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Returns the link opened, or empty when none could be.
    virtual std::string Open(const std::vector<std::string>& links) = 0;
    const std::string& LastLink() const { return lastLink_; }

protected:
    void Remember(std::string link) { lastLink_ = std::move(link); }

private:
    std::string lastLink_;
};

class RecordingLinkOpener : public LinkOpener {
public:
    std::string Open(const std::vector<std::string>& links) override;
};

// A link made only of letters, digits and the URL characters ":/?=._-", beginning with a scheme: safe to
// hand to the system as one argument.
bool IsPlainLink(const std::string& link);
// The scheme of a link: the part before its first ':', or empty.
std::string SchemeOf(const std::string& link);

}  // namespace engine
