// The counted JSON value under the preferences file, persistent values and form bodies. A container holds one
// reference per child; a child names its container through an uncounted parent link, the last one it was added to
// when it sits in several. Counts are plain integers: trees belong to the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vkc::json {

// Kind codes, single bits so callers can mask several at once.
enum : int32_t {
    NullType = 1,
    BoolType = 2,
    NumberType = 4,
    StringType = 8,
    ArrayType = 16,
    ObjectType = 32,
};

class Node {
public:
    // std::string orders by unsigned bytes with a prefix first, which is the order the file is written in.
    using MemberMap = std::map<std::string, Node*>;
    using ElementList = std::vector<Node*>;

    // Count 1, owned by the creator. Any kind code is accepted; an unknown one behaves as none of the kinds.
    Node(int32_t kind, const std::string& key);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Frees the subtree without recursion, so depth is bounded only by memory.
    virtual ~Node();

    void retain();
    // Destroys the node when its count drops below 1.
    void release();

    int32_t type() const { return kind_; }
    std::string key() const { return key_; }
    // The object the node was last added to files it anew under the new key; false, with nothing changed, when
    // that object already holds another member under it.
    bool setKey(const std::string& key);
    // New reference, or null.
    Node* parent() const;

    bool boolValue() const { return bool_; }
    int64_t integerValue() const;
    double doubleValue() const;
    std::string valueAsString() const;
    bool setBool(bool value);
    bool setInteger(int64_t value);
    // NaN is stored as 0 and the infinities as the largest finite double with their sign.
    bool setDouble(double value);
    bool setString(const std::string& value);

    uint32_t elementCount() const;
    // New reference, or null.
    Node* element(uint32_t index) const;
    // Null unless an array.
    const ElementList* elements() const;
    bool append(Node* child);
    bool removeElement(uint32_t index);

    // New reference, or null; the key matches byte for byte.
    Node* member(const std::string& key) const;
    // Null unless an object.
    const MemberMap* members() const;
    bool insert(Node* child);
    bool removeMember(Node* child);

    // Internal. Puts the child before the element at `index` (at the end when index equals the count) under the
    // checks of append; false with nothing changed when refused or the index is past the count.
    bool __insertElementAt(uint32_t index, Node* child);
    // Internal, for the parser: attaches a node it has just built, which cannot hold the receiver, so the cycle
    // search is skipped. Same results as append and insert otherwise.
    bool __appendFresh(Node* child);
    bool __insertFresh(Node* child);
    // Internal: the key and string value without a copy, for the writer.
    const std::string& __keyRef() const { return key_; }
    const std::string& __stringRef() const { return string_; }
    // Internal: the raw number fields, to put back a number exactly as it was.
    bool __holdsDouble() const { return holdsDouble_; }
    int64_t __rawInteger() const { return integer_; }
    double __rawDouble() const { return double_; }
    void __restoreNumber(int64_t integer, double value, bool holdsDouble);

private:
    bool canAdopt(const Node* child, int32_t kind, bool searchCycle) const;
    void adopt(Node* child);
    bool insertChecked(Node* child, bool searchCycle);
    bool appendChecked(Node* child, bool searchCycle);
    // Takes every child out, clearing parent links that name this node; children whose count drops below 1 go
    // onto `dying` for the caller to destroy.
    void dropChildren(std::vector<Node*>& dying);

    int32_t count_ = 1;
    std::string key_;
    int32_t kind_;
    bool bool_ = false;
    int64_t integer_ = 0;
    double double_ = 0.0;
    bool holdsDouble_ = false;
    std::string string_;
    ElementList elements_;
    MemberMap members_;
    Node* parent_ = nullptr;
};

Node* newNode(int32_t kind, const std::string& key);
Node* newBoolNode(const std::string& key, bool value);
Node* newIntegerNode(const std::string& key, int64_t value);
// Stores the double as given, NaN and infinities included.
Node* newDoubleNode(const std::string& key, double value);
Node* newStringNode(const std::string& key, const std::string& value);

// Adds a reference when the pointer is not null; returns it.
Node* retain(Node* node);
// Releases the held node, if any, and nulls the holder.
void releaseNodeRef(Node*& holder);

} // namespace vkc::json
