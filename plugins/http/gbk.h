#pragma once
// The plug-in interface speaks GBK; the services speak UTF-8. These convert at the
// edges of a plug-in, so everything inside it is UTF-8.
#include <string>
#include <string_view>

namespace nubelo_http {

// A byte that is not GBK (or a character GBK lacks) becomes '?': a text the user
// reads is better a little wrong than missing.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}
