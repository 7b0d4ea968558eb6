// What every shared wrapper of a text-engine object is: one per host reference, found through its kind's registry in
// the host-side globals record, counted by its holders, holding one host reference of its own while it lives.
// A kind derives from __TextShared<Kind, Value, Ref, Registry, Extra> and befriends it; the base makes, finds and
// frees the kind's wrappers.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaipSuites.h"
#include "vkcaipTextSuites.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcaip__Shared.h"
#include "vkcutilsMap.h"
#include "vkcutilsVector.h"

#include <string>

namespace vkc::aip {

// The host layer's globals record of the running plug-in object; null without either.
__PluginGlobals* __textGlobals();

// Whether `index` names one of `size` items. Callers ask the size afresh for every index they judge, so each call
// sees the collection as it is now.
inline bool __indexWithin(int32_t index, int32_t size) {
    return index >= 0 && index < size;
}

// Text handed to the engine: UTF-16 through host strings, NULs included. Text that is not UTF-8 throws ATE::Exception
// with the host strings' code (kHostBadEncodingErr).
std::u16string __engineText(const std::string& text);
// The length of engine text given with it, so a NUL does not end it; text beyond 32 bits of units throws
// ATE::Exception (kHostOutOfRangeErr).
int32_t __engineLength(const std::u16string& text);
// Text the engine handed back, up to its terminator, through a host string.
std::string __frameworkText(const char16_t* text);

// The engine kind behind a value class, whose entries count and release its references.
template <class EngineKind> EngineKind __engineKindOf(const ATE::detail::Value<EngineKind>*);

template <class Kind, class Value, class Ref, utils::Map<Ref*, Kind*> __PluginGlobals::*Registry,
          TextExtraSuite Extra = TextExtraSuite::none>
class __TextShared : public __Shared {
public:
    using Reference = Ref;
    using ValueObject = Value;

    // The wrapper of *ref with one reference added for the caller; null for a null reference, or without a plug-in
    // object or its globals record. Acquires the text suites on the way.
    static Kind* getOrCreate(Ref* const* ref) {
        if (!ref || !*ref)
            return nullptr;
        __PluginGlobals* globals = __textGlobals();
        if (!globals)
            return nullptr;
        acquireTextSuites(Extra);
        Kind* found = nullptr;
        if ((globals->*Registry).get(*ref, found) && found)
            return retainShared(found);
        return retainShared(new Kind(ref));
    }

    __TextShared(const __TextShared&) = delete;
    __TextShared& operator=(const __TextShared&) = delete;

    // Drops one reference; the last one unregisters the wrapper, releases its host reference and frees it.
    void release() {
        if (--refCount < 1)
            delete static_cast<Kind*>(this);
    }
    // A copy of the held value object (one more host reference).
    Value ateObject() const { return object_; }

protected:
    explicit __TextShared(Ref* const* ref) {
        // Adopting through a temporary leaves the count as it was; the wrapper's own reference is counted next.
        object_ = Value(*ref);
        decltype(__engineKindOf(&object_))::addRef(*ref);
        if (__PluginGlobals* globals = __textGlobals())
            (globals->*Registry).add(*ref, static_cast<Kind*>(this));
    }
    ~__TextShared() {
        if (__PluginGlobals* globals = __textGlobals()) {
            Kind* registered = nullptr;
            if ((globals->*Registry).get(reference(), registered) && registered == static_cast<Kind*>(this))
                (globals->*Registry).remove(reference());
        }
    }

    Ref* reference() const { return heldHandle(&object_); }
    const Value& object() const { return object_; }
    Value& object() { return object_; }

private:
    Value object_;
};

// The wrapper of a result object with one reference for the caller; null when the host gave none. The result
// object goes, with its count, either way.
template <class Kind, class Value> Kind* __wrapTextResult(Value result) {
    if (result.isNull())
        return nullptr;
    auto* ref = heldHandle(&result);
    return Kind::getOrCreate(&ref);
}

// A wrapper list being handed over: on the way out, whatever it still holds is released and the list deleted.
template <class Wrapper> class __HeldTextList {
public:
    explicit __HeldTextList(utils::Vector<Wrapper*>* list) : list_(list) {}
    __HeldTextList(const __HeldTextList&) = delete;
    __HeldTextList& operator=(const __HeldTextList&) = delete;
    ~__HeldTextList() {
        if (!list_)
            return;
        for (Wrapper*& element : *list_) {
            if (element)
                element->release();
            element = nullptr;
        }
        list_->clear();
        delete list_;
    }
    utils::Vector<Wrapper*>* get() const { return list_; }
    // Gives the list to the caller untouched.
    utils::Vector<Wrapper*>* take() {
        utils::Vector<Wrapper*>* list = list_;
        list_ = nullptr;
        return list;
    }

private:
    utils::Vector<Wrapper*>* list_;
};

} // namespace vkc::aip
