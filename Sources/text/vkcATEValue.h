// What every value object of the text engine shares: one host reference (none when null), counted once per
// object. Made from a bare reference an object takes it over uncounted; a copy counts it once more (entry 0);
// destruction releases it (entry 1); both also with a null reference. Each kind is a distinct instantiation, so
// two kinds have no common base.
//
// A kind whose suite the host never supplied still behaves: entries 0 and 1 do nothing, entry 2 answers null, and
// every other entry throws ATE::Exception with kHostSuiteNotFoundErr, so a missing table is never called.
#pragma once

#include "vkcATERefs.h"

#include <cstdint>

namespace ATE::detail {

template <class Kind> class Value {
public:
    using Ref = typename Kind::Ref;

    virtual ~Value() { Kind::release(ref_); }

    // The held host reference, uncounted.
    Ref* ref() const { return ref_; }
    // Entry 2; never throws.
    bool isNull() const { return Kind::isNull(ref_); }

protected:
    explicit Value(Ref* ref) : ref_(ref) {}
    Value(const Value& other) : ref_(other.ref_) { Kind::addRef(ref_); }
    Value& operator=(const Value&) = delete;

    // Nothing for itself; else the old reference goes before the new one is counted.
    void assign(const Value& other) {
        if (this == &other)
            return;
        Kind::release(ref_);
        ref_ = other.ref_;
        Kind::addRef(ref_);
    }
    Ref* ref_;
};

} // namespace ATE::detail

// The common entries of one kind, defined next to its suite calls; `made` is entry 3 of the kinds the framework
// creates from nothing: the new reference, or a throw, so that a failed construction leaves no object to release.
#define VKC_ATE_KIND(Name)                                                                                             \
    namespace ATE::detail {                                                                                            \
    struct Name##Kind {                                                                                                \
        using Ref = _##Name;                                                                                           \
        static void addRef(Ref* ref);                                                                                  \
        static void release(Ref* ref);                                                                                 \
        static bool isNull(Ref* ref);                                                                                  \
        static Ref* made();                                                                                            \
    };                                                                                                                 \
    }
