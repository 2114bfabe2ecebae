#include "cards/xml_escape.h"

namespace varokin::cards {

std::string EscapeCardValue(std::string_view value) {
    if (value.find_first_of("<>&") == std::string_view::npos)
        return std::string(value);
    std::string out;
    out.reserve(value.size() + 16);
    for (char c : value) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string UnescapeCardValue(std::string_view value) {
    if (value.find('&') == std::string_view::npos)
        return std::string(value);
    std::string out;
    out.reserve(value.size());
    size_t i = 0;
    while (i < value.size()) {
        if (value[i] == '&') {
            const std::string_view rest = value.substr(i);
            if (rest.starts_with("&lt;")) {
                out += '<';
                i += 4;
                continue;
            }
            if (rest.starts_with("&gt;")) {
                out += '>';
                i += 4;
                continue;
            }
            if (rest.starts_with("&amp;")) {
                out += '&';
                i += 5;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

} // namespace varokin::cards
