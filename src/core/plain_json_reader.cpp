/*
 * Walks the text with one forward-moving cursor and sends builder events as it goes. A loop
 * handles objects and arrays, keeping the open ones on an explicit stack instead of recursing, and
 * passes strings, numbers and literals to helpers that move the cursor past what they accept. A
 * false from a helper ends the whole run, so helpers need not restore the cursor or take back
 * events already sent.
 */
#include "core/plain_json_reader.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/dict_builder.h"

namespace {

// Good for one run, since the cursor is never reset. It keeps pointers into the caller's text and
// a reference to the builder, so both must outlive it. The text need not end in a NUL: reads are
// bounded by end_.
class PlainReader {
public:
    PlainReader(std::string_view text, DictBuilder& builder, std::size_t max_depth)
        : at_(text.data()), end_(text.data() + text.size()), builder_(builder),
          max_depth_(max_depth), decimal_point_(locale_decimal_point()) {}

    bool run() {
        // Open containers, innermost last: true for an object.
        std::vector<bool> open;
        // Each turn reads one value. In `[1,{"a":2}]` the array opens and continues, 1 is read,
        // the comma breaks back here, the object opens with its key read, 2 is read, and the inner
        // loop then closes both.
        for (;;) {
            // A value is due.
            skip_blanks();
            // Empty or blank text ends here, as does text that stops after a comma, a colon or an
            // opening `[`.
            if (at_ == end_) return false;
            // With max_depth 1, `[1]` passes because nothing is open yet, while `[[1]]` stops at
            // the second bracket. Empty containers count too.
            const char c = *at_;
            // Too deep a value is left to the caller's own check.
            if ((c == '{' || c == '[') && open.size() >= max_depth_) return false;
            if (c == '{') {
                ++at_;
                // The size is given as unknown, because the members are only counted by reading
                // them.
                builder_.start_object(static_cast<std::size_t>(-1));
                skip_blanks();
                if (at_ != end_ && *at_ == '}') {
                    ++at_;
                    builder_.end_object();
                } else {
                    // The first key is read before looping, so the top of the loop finds a value
                    // due. Later keys are read after their comma.
                    if (!member_key()) return false;
                    open.push_back(true);
                    continue;
                }
            } else if (c == '[') {
                ++at_;
                builder_.start_array(static_cast<std::size_t>(-1));
                skip_blanks();
                // Only a `]` right after the opening bracket is accepted here. After a comma a
                // value is due, so `[1,]` fails in scalar().
                if (at_ != end_ && *at_ == ']') {
                    ++at_;
                    builder_.end_array();
                } else {
                    open.push_back(false);
                    continue;
                }
            } else if (!scalar()) {
                return false;
            }
            // A value is done: close what closes after it, then the next member or item.
            for (;;) {
                skip_blanks();
                // The outermost value is complete, so only blanks may have followed it: `1 2` is
                // refused.
                if (open.empty()) return at_ == end_;
                if (at_ == end_) return false;
                const char next = *at_++;
                if (next == ',') {
                    if (open.back() && !member_key()) return false;
                    break;
                }
                // The bracket must match the innermost open container, which refuses `[1}`.
                if (next == (open.back() ? '}' : ']')) {
                    if (open.back()) {
                        builder_.end_object();
                    } else {
                        builder_.end_array();
                    }
                    open.pop_back();
                    // The closed container is itself a finished value of the one around it, so
                    // `[[1]]` goes round again for its second bracket.
                    continue;
                }
                return false;
            }
        }
    }

private:
    // Read once per text, as the library's reader does.
    static char locale_decimal_point() {
        const lconv* locale = std::localeconv();
        return locale->decimal_point == nullptr ? '.' : *locale->decimal_point;
    }

    void skip_blanks() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    // `"key" :` with the blanks around it.
    bool member_key() {
        skip_blanks();
        if (at_ == end_ || *at_ != '"') return false;
        ++at_;
        std::string name;
        if (!string_body(name)) return false;
        skip_blanks();
        if (at_ == end_ || *at_ != ':') return false;
        ++at_;
        // Sent only once the colon is seen. Repeated keys are not checked for here; they go to the
        // builder in text order.
        builder_.key(name);
        return true;
    }

    // Expects the cursor on a non-blank byte before end_; the first byte decides the kind of
    // value.
    bool scalar() {
        const char c = *at_;
        if (c == '"') {
            ++at_;
            std::string text;
            if (!string_body(text)) return false;
            builder_.string(text);
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        if (literal("true")) return builder_.boolean(true);
        if (literal("false")) return builder_.boolean(false);
        if (literal("null")) return builder_.null();
        return false;
    }

    // Leaves the cursor in place on a mismatch, so the next word can be tried from the same byte.
    // What follows the word is not looked at: `truex` passes here and run() then refuses the x.
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    static bool continuation(unsigned char b, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return b >= lo && b <= hi;
    }

    // The length of the well-formed UTF-8 sequence at at_ (no overlong forms, no surrogates,
    // nothing past U+10FFFF), or 0.
    std::size_t utf8_length() const {
        // The caller guarantees one byte; room is checked before any later one is read.
        const std::size_t room = static_cast<std::size_t>(end_ - at_);
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(at_[i]); };
        const unsigned char lead = b(0);
        if (lead >= 0xC2 && lead <= 0xDF) return room >= 2 && continuation(b(1)) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            if (room < 3) return 0;
            // After 0xE0 a lower second byte would encode something below U+0800, which fits two
            // bytes; after 0xED a higher one would reach the surrogates from U+D800.
            const unsigned char lo = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char hi = lead == 0xED ? 0x9F : 0xBF;
            return continuation(b(1), lo, hi) && continuation(b(2)) ? 3 : 0;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            if (room < 4) return 0;
            // The same for four bytes: these bounds keep the result between U+10000 and U+10FFFF.
            const unsigned char lo = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char hi = lead == 0xF4 ? 0x8F : 0xBF;
            return continuation(b(1), lo, hi) && continuation(b(2)) && continuation(b(3)) ? 4
                                                                                       : 0;
        }
        return 0;
    }

    // Four hex digits after `\u`.
    bool hex4(unsigned& out) {
        // Checked once for all four digits, so the loop can read without testing for the end.
        // `00e9` builds up as 0, 0, 14, 14 * 16 + 9 = 233.
        if (end_ - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *at_++;
            unsigned digit = 0;
            if (h >= '0' && h <= '9') {
                digit = static_cast<unsigned>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                digit = static_cast<unsigned>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                digit = static_cast<unsigned>(h - 'A' + 10);
            } else {
                return false;
            }
            out = out * 16 + digit;
        }
        return true;
    }

    // Expects a code point that is no surrogate and at most U+10FFFF, which escape() ensures.
    // U+00E9 becomes 0xC3 0xA9.
    static void append_utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // Called with the cursor just past the backslash; appends the decoded character.
    bool escape(std::string& out) {
        if (at_ == end_) return false;
        switch (*at_++) {
            case '"': out.push_back('"'); return true;
            case '\\': out.push_back('\\'); return true;
            case '/': out.push_back('/'); return true;
            case 'b': out.push_back('\b'); return true;
            case 'f': out.push_back('\f'); return true;
            case 'n': out.push_back('\n'); return true;
            case 'r': out.push_back('\r'); return true;
            case 't': out.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        unsigned cp = 0;
        if (!hex4(cp)) return false;
        // A low surrogate with no high one before it stands for no character.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate is only whole with the low one escaped right after it.
            unsigned low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, cp);
        return true;
    }

    // The rest of a string after its opening quote, up to and past the closing one.
    bool string_body(std::string& out) {
        for (;;) {
            // Plain bytes are appended a stretch at a time; only quotes, backslashes and control
            // bytes break a stretch.
            const char* run = at_;
            while (at_ != end_) {
                // Unsigned, because where char is signed a UTF-8 byte would be negative and pass
                // for a control byte.
                const auto b = static_cast<unsigned char>(*at_);
                if (b == '"' || b == '\\' || b < 0x20) break;
                if (b < 0x80) {
                    ++at_;
                    continue;
                }
                const std::size_t length = utf8_length();
                if (length == 0) return false;
                at_ += length;
            }
            out.append(run, static_cast<std::size_t>(at_ - run));
            if (at_ == end_) return false;
            const char stop = *at_++;
            if (stop == '"') return true;
            // A raw control byte also ends up here and is refused, as JSON wants it escaped.
            if (stop != '\\' || !escape(out)) return false;
        }
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, converted as the library converts it.
    bool number() {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !digit(*at_)) return false;
        // Nothing more is taken after a leading zero, so `012` ends at the 0 and run() refuses the
        // 1.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        const char* digits_end = at_;
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !digit(*at_)) return false;
            while (at_ != end_ && digit(*at_)) ++at_;
        }
        const char* first_digit = start + (negative ? 1 : 0);
        const std::size_t digits = static_cast<std::size_t>(digits_end - first_digit);
        // Eighteen nines are still below 2^63, so both the signed and the unsigned result fit.
        if (whole && digits <= 18) {
            // Too short to overflow: the value strtoull or strtoll would give.
            std::uint64_t value = 0;
            for (const char* d = first_digit; d != digits_end; ++d) {
                value = value * 10 + static_cast<std::uint64_t>(*d - '0');
            }
            if (negative) return builder_.number_integer(-static_cast<std::int64_t>(value));
            return builder_.number_unsigned(value);
        }
        // The library's conversion on the same token: integers first, a real when they
        // overflow, reals with the locale's decimal point.
        std::string token(start, at_);
        // strtoull and strtoll set errno on overflow but do not clear it on success, so an old
        // value would look like one.
        errno = 0;
        // 18446744073709551615 still fits here; one more overflows and falls through to strtod.
        if (whole && !negative) {
            const unsigned long long x = std::strtoull(token.c_str(), nullptr, 10);
            if (errno == 0) return builder_.number_unsigned(x);
        } else if (whole) {
            const long long x = std::strtoll(token.c_str(), nullptr, 10);
            if (errno == 0) return builder_.number_integer(x);
        }
        // strtod stops at a point the locale does not use: with a decimal comma, `1.5` would give
        // 1.
        for (char& ch : token) {
            if (ch == '.') ch = decimal_point_;
        }
        const double value = std::strtod(token.c_str(), nullptr);
        // The library refuses a real that overflows; it decides how.
        if (!std::isfinite(value)) return false;
        static const std::string no_text;
        return builder_.number_float(value, no_text);
    }

    const char* at_;
    const char* end_;
    DictBuilder& builder_;
    std::size_t max_depth_;
    char decimal_point_;
};

}  // namespace

bool read_plain_json(std::string_view text, DictBuilder& builder, std::size_t max_depth) {
    return PlainReader(text, builder, max_depth).run();
}
