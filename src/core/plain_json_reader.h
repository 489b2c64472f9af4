#pragma once
// read_plain_json: a quick reader for the JSON our own files hold, handing the same events to
// a DictBuilder as the library's reader does. The library's reader spends most of a catalogue
// load on bookkeeping per character; this one walks the text once. It takes on only text it
// can read exactly as the library would: the whole value, whitespace around it, strings of
// valid UTF-8 with the usual escapes, numbers and literals. For anything else (a byte order
// mark, a NUL, bad escapes or UTF-8, numbers out of range, any syntax error) it gives up and
// the caller reads the text again with the library's reader, which then decides.

#include <cstddef>
#include <string_view>

class DictBuilder;

// True when the text was read whole, nesting no deeper than max_depth; the builder then holds
// the value. False: the builder is left half-built and must be thrown away.
bool read_plain_json(std::string_view text, DictBuilder& builder,
                     std::size_t max_depth = static_cast<std::size_t>(-1));
