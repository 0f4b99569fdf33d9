// What libical gives that must be freed, each held by a unique_ptr that frees it: components,
// the strings it makes, a parser, a recurrence iterator.
#pragma once

#include <libical/ical.h>

#include <memory>

namespace trellium::days_off {

struct FreeComponent {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, FreeComponent>;

struct FreeBuffer {
    void operator()(char* b) const { icalmemory_free_buffer(b); }
};
using BufferPtr = std::unique_ptr<char, FreeBuffer>;

struct FreeParser {
    void operator()(icalparser* p) const { icalparser_free(p); }
};
using ParserPtr = std::unique_ptr<icalparser, FreeParser>;

struct FreeIterator {
    void operator()(icalrecur_iterator* it) const { icalrecur_iterator_free(it); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, FreeIterator>;

}  // namespace trellium::days_off
