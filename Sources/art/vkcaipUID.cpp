/*
 * Turns host UIDs, art and UID references into counted wrappers kept in one shared table, and
 * leads a wrapper back to its art and name. The factories acquire the document suites before
 * entering the bracket, which asks the host for the document, and the UID suites only once inside.
 * The bracket's depth and document live in the globals record, so nested operations share them.
 */
#include "vkcaipUID.h"

#include "vkcaipArt.h"
#include "vkcaipSuites.h"
#include "vkcaip__ContainerValues.h"
#include "vkcaip__SharedTable.h"
#include "vkcaip__UIDNameEscapes.h"
#include "vkcplatStringUtils.h"

namespace vkc::aip {

namespace {

using Table = __SharedTable<UID, HostUIDRef, &__PluginGlobals::uidTable>;

// Asks the host to make a UID for art that has none: the framework finds art again by its UID.
constexpr int32_t kMakeMissingUID = 1;

// Entered for the length of a scope when the bracket holds a document; left on every way out.
class Bracketed {
public:
    Bracketed() : in_(UID::refBracket(true)) {}
    Bracketed(const Bracketed&) = delete;
    Bracketed& operator=(const Bracketed&) = delete;
    ~Bracketed() {
        // Leaving without having entered would lower the depth that an outer operation counts on.
        if (in_)
            UID::refBracket(false);
    }
    bool in() const { return in_; }

private:
    bool in_;
};

// What every operation that makes a UID wrapper holds: the document test, and the UID suites.
void acquireDocumentSuites() {
    acquireSuite(sAIRuntime);
    acquireDocumentSuite();
}

void acquireUIDSuites() {
    acquireSuite(sAIUID);
    acquireSuite(sAIUIDREF);
    acquireSuite(sAIUIDUtils);
    acquireSuite(sAIUIDPool);
}

// A UID the host handed out: the registered wrapper takes the place of the new reference, which goes back at once.
UID* adopt(HostUIDRef uid) {
    return Table::adopt(uid, [](HostUIDRef duplicate) {
        if (sAIUID)
            sAIUID->release(duplicate);
    });
}

// The digit escapes, in the order they are decoded.
constexpr const char* kDigitEscapes[][2] = {
    {"_x39_", "9"}, {"_x38_", "8"}, {"_x37_", "7"}, {"_x36_", "6"}, {"_x35_", "5"},
    {"_x34_", "4"}, {"_x32_", "2"}, {"_x31_", "1"}, {"_x30_", "0"}, {"_x33_", "3"},
};

} // namespace

// The reference is stored before the body runs, because entering the table reads it back through
// handle() as the key.
UID::UID(HostUIDRef uid) : uid_(uid) {
    Table::enter(this);
}

bool UID::refBracket(bool enter) {
    __PluginGlobals* globals = __hostGlobals();
    if (!globals)
        return false;
    if (!enter) {
        // With two nested operations the depth is 2; the inner leave makes it 1 and keeps the
        // document, the outer one makes it 0 and forgets it. Resetting to 0 keeps an extra leave
        // from driving the depth negative.
        if (--globals->uidBracketDepth < 1) {
            globals->uidBracketDepth = 0;
            globals->uidBracketDocument = nullptr;
        }
        return true;
    }
    if (!globals->uidBracketDocument) {
        HostDocumentRef document = nullptr;
        // A failed entry returns before the depth is raised, so it must not be paired with a
        // leave.
        if (!sAIDocument || sAIDocument->getDocument(&document) != kHostNoErr || !document)
            return false;
        globals->uidBracketDocument = document;
    }
    ++globals->uidBracketDepth;
    return true;
}

UID* UID::fromRef(HostUIDRef uid) {
    if (!uid || !Table::table())
        return nullptr;
    acquireDocumentSuites();
    const Bracketed bracket;
    if (!bracket.in())
        return nullptr;
    acquireUIDSuites();
    // Unlike adopt, this does not give the passed reference back when a wrapper is already
    // registered; a new wrapper takes it over.
    return Table::findOrCreate(uid);
}

UID* UID::fromArt(HostArtHandle art) {
    if (!art)
        return nullptr;
    acquireDocumentSuites();
    const Bracketed bracket;
    if (!bracket.in())
        return nullptr;
    acquireUIDSuites();
    HostUIDRef uid = nullptr;
    if (!sAIUIDUtils || sAIUIDUtils->getArtUID(art, kMakeMissingUID, &uid) != kHostNoErr)
        return nullptr;
    return adopt(uid);
}

UID* UID::fromUIDRef(HostUIDReferenceRef reference) {
    if (!reference)
        return nullptr;
    acquireDocumentSuites();
    const Bracketed bracket;
    if (!bracket.in())
        return nullptr;
    acquireUIDSuites();
    HostUIDRef uid = nullptr;
    if (!sAIUIDREF || sAIUIDREF->getUID(reference, &uid) != kHostNoErr)
        return nullptr;
    return adopt(uid);
}

HostUIDReferenceRef UID::newUIDRef() const {
    const Bracketed bracket;
    HostUIDReferenceRef reference = nullptr;
    if (!bracket.in() || !sAIUID || sAIUID->newUIDREF(uid_, &reference) != kHostNoErr)
        return nullptr;
    return reference;
}

HostArtHandle UID::hostArt() const {
    const Bracketed bracket;
    if (!bracket.in() || !sAIUIDUtils)
        return nullptr;
    // The temporary reference is released before the error is looked at, so a failed lookup gives
    // it back too. The nested call finds the bracket already held and does not ask for the
    // document again.
    const HostUIDReferenceRef reference = newUIDRef();
    if (!reference)
        return nullptr;
    HostArtHandle art = nullptr;
    const HostErr err = sAIUIDUtils->getReferencedArt(reference, &art);
    if (sAIUIDREF)
        sAIUIDREF->release(reference);
    return err == kHostNoErr ? art : nullptr;
}

Art* UID::art() const {
    const HostArtHandle handle = hostArt();
    return handle ? new Art(handle) : nullptr;
}

std::string UID::name() const {
    utils::Map<std::string, std::string>* escapes = buildUIDNameEscapes();
    if (!escapes || !sAIUID)
        return std::string();
    std::string text = __readHostText([this](HostUnicodeStringRef* name) { return sAIUID->getName(uid_, name); });
    for (const auto& [character, escape] : *escapes)
        text = plat::replaceAll(text, escape, character);
    for (const auto& [escape, digit] : kDigitEscapes)
        text = plat::replaceAll(text, escape, digit);
    // Underscores come last, since one decoded earlier could complete a sequence that the passes
    // above would take for an escape. In "A_x31__x5F_B" the digit pass gives "A1_x5F_B", and this
    // step "A1_B".
    return plat::replaceAll(text, "_x5F_", "_");
}

void UID::release() {
    if (--refCount > 0)
        return;
    {
        const Bracketed bracket;
        // Leaving the table needs no document, so it happens even when the bracket was not
        // entered; otherwise the table would keep a pointer to a deleted wrapper.
        if (uid_)
            Table::leave(this);
        if (bracket.in() && uid_ && sAIUID)
            sAIUID->release(uid_);
    }
    delete this;
}

} // namespace vkc::aip
