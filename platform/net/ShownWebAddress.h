#pragma once
// An address as a log line may show it. Its user information ("user:token@") and its query or fragment
// may carry a secret (a database's auth token), so they stay out; a long address is cut. Plain text
// work, the same on the desktop and in the browser.

#include <string>

namespace engine {

std::string ShownWebAddress(const std::string& url);

}  // namespace engine
