// The MFC wide string. Its length is kept apart from its text, so a CString may hold zero characters inside; the
// C-string views (GetString, LPCWSTR) then end at the first zero for whoever reads them as C strings.
#pragma once

#include "atlconv.h"
#include "windows.h"

#include <algorithm>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR text) : m_text(text != nullptr ? text : L"") {}
    CString(LPCWSTR text, int length)
        : m_text(text != nullptr && length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring()) {}
    // Narrow text is read as UTF-8.
    CString(LPCSTR text) {
        CA2W wide(text, CP_UTF8);
        if (wide.m_psz != nullptr)
            m_text = wide.m_psz;
    }
    explicit CString(wchar_t ch, int repeat = 1) : m_text(static_cast<size_t>(std::max(repeat, 0)), ch) {}
    explicit CString(const std::wstring& text) : m_text(text) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR text) {
        m_text = text != nullptr ? text : L"";
        return *this;
    }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    LPCWSTR GetString() const { return m_text.c_str(); }
    operator LPCWSTR() const { return m_text.c_str(); }

    // A writable buffer of at least minLength characters plus a terminator, the current text at its start.
    LPWSTR GetBuffer(int minLength) {
        if (minLength > 0 && static_cast<size_t>(minLength) > m_text.size())
            m_text.resize(static_cast<size_t>(minLength), L'\0');
        return m_text.data();
    }
    LPWSTR GetBuffer() { return m_text.data(); }
    LPWSTR GetBufferSetLength(int length) {
        m_text.resize(static_cast<size_t>(std::max(length, 0)), L'\0');
        return m_text.data();
    }
    // Ends the writing: -1 keeps the text up to the first zero; any other length is taken as written (zeros
    // included), cut to the buffer's size.
    void ReleaseBuffer(int newLength = -1) {
        size_t n = m_text.size();
        if (newLength < 0)
            n = std::min(n, m_text.find(L'\0'));
        else
            n = std::min(n, static_cast<size_t>(newLength));
        m_text.resize(n);
    }

    wchar_t GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    void SetAt(int index, wchar_t ch) { m_text.at(static_cast<size_t>(index)) = ch; }
    wchar_t operator[](int index) const { return GetAt(index); }

    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(LPCWSTR text) {
        if (text != nullptr)
            m_text += text;
        return *this;
    }
    CString& operator+=(wchar_t ch) {
        m_text += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, LPCWSTR b) { return a += b; }
    friend CString operator+(LPCWSTR a, const CString& b) { return CString(a) += b; }

    int Compare(LPCWSTR other) const { return m_text.compare(other != nullptr ? other : L""); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    CString Left(int count) const { return CString(m_text.substr(0, static_cast<size_t>(std::max(count, 0)))); }
    CString Mid(int first) const { return Mid(first, GetLength()); }
    CString Mid(int first, int count) const {
        const size_t from = std::min(static_cast<size_t>(std::max(first, 0)), m_text.size());
        return CString(m_text.substr(from, static_cast<size_t>(std::max(count, 0))));
    }
    CString Right(int count) const {
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), m_text.size());
        return CString(m_text.substr(m_text.size() - n));
    }
    int Find(wchar_t ch, int start = 0) const {
        const auto at = m_text.find(ch, static_cast<size_t>(std::max(start, 0)));
        return at == std::wstring::npos ? -1 : static_cast<int>(at);
    }
    int Find(LPCWSTR text, int start = 0) const {
        if (text == nullptr)
            return -1;
        const auto at = m_text.find(text, static_cast<size_t>(std::max(start, 0)));
        return at == std::wstring::npos ? -1 : static_cast<int>(at);
    }

private:
    std::wstring m_text;
};

using CStringW = CString;
