// Which identifiers a list's slots hold, shared by the entries widgets and the column view: one look-up answers
// whether an identifier is shown, where a walk of the slots cost a comparison per row and a list filled by pushes
// grew in the square of its rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace vkc::pui {

// The identifier look-ups and comparisons the lists made in this process: what the tests read to hold their cost
// linear in the rows.
uint64_t __idLookups();
void __countIdLookups(uint64_t count);

// Counts of the identifiers in a list's slots. The list's own edits keep them; they are made again from the slots
// when these changed behind the list's back (another number of slots than counted, or a record renamed since, as
// `renames` tells).
class __IdIndex {
public:
    template <class Slots> bool holds(const Slots& slots, const std::string& id, uint64_t renames) {
        if (counted_ != slots.size() || renames_ != renames) {
            counts_.clear();
            for (const auto* record : slots)
                if (record)
                    ++counts_[record->id()];
            __countIdLookups(slots.size());
            counted_ = slots.size();
            renames_ = renames;
        }
        __countIdLookups(1);
        return counts_.count(id) != 0;
    }

    // The position of the first slot holding the identifier, -1 when none: one look-up for an identifier not held,
    // a walk to the slot for one held.
    template <class Slots> int32_t position(const Slots& slots, const std::string& id, uint64_t renames) {
        if (!holds(slots, id, renames))
            return -1;
        int32_t at = 0;
        for (const auto* record : slots) {
            __countIdLookups(1);
            if (record && record->id() == id)
                return at;
            ++at;
        }
        return -1;
    }

    // After an edit of the list added (`change` 1) or took away (-1) the slot of `record`, leaving `slots` slots.
    template <class Record> void changed(const Record* record, int change, size_t slots, uint64_t renames) {
        if (counted_ + static_cast<size_t>(change) != slots || renames_ != renames)
            return;
        if (record) {
            const std::string id = record->id();
            if ((counts_[id] += change) <= 0)
                counts_.erase(id);
        }
        counted_ = slots;
    }

    // The slots were replaced: counted again when next asked.
    void forget() { counted_ = kNotCounted; }

private:
    static constexpr size_t kNotCounted = static_cast<size_t>(-1);
    std::unordered_map<std::string, int32_t> counts_;
    size_t counted_ = kNotCounted;
    uint64_t renames_ = 0;
};

} // namespace vkc::pui
