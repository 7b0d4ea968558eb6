// Conversion helpers between wide (UTF-16) and narrow text with a code page. Only code page 65001 converts; with
// any other the result is empty, as the conversion functions refuse it.
#pragma once

#include "win32_text.h"

#include <string>

class CW2A {
public:
    explicit CW2A(LPCWSTR text) : CW2A(text, CP_UTF8) {}
    CW2A(LPCWSTR text, UINT codePage) {
        if (text == nullptr)
            return;
        const int n = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
        if (n > 0) {
            m_buffer.assign(static_cast<size_t>(n), '\0');
            if (WideCharToMultiByte(codePage, 0, text, -1, m_buffer.data(), n, nullptr, nullptr) != n)
                m_buffer.assign(1, '\0');
        } else {
            m_buffer.assign(1, '\0');
        }
        m_psz = m_buffer.data();
    }
    CW2A(const CW2A&) = delete;
    CW2A& operator=(const CW2A&) = delete;

    operator LPSTR() const { return m_psz; }

    LPSTR m_psz = nullptr; // null only for null input; otherwise zero-terminated, at worst ""

private:
    std::string m_buffer;
};

class CA2W {
public:
    explicit CA2W(LPCSTR text) : CA2W(text, CP_UTF8) {}
    CA2W(LPCSTR text, UINT codePage) {
        if (text == nullptr)
            return;
        const int n = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
        if (n > 0) {
            m_buffer.assign(static_cast<size_t>(n), L'\0');
            if (MultiByteToWideChar(codePage, 0, text, -1, m_buffer.data(), n) != n)
                m_buffer.assign(1, L'\0');
        } else {
            m_buffer.assign(1, L'\0');
        }
        m_psz = m_buffer.data();
    }
    CA2W(const CA2W&) = delete;
    CA2W& operator=(const CA2W&) = delete;

    operator LPWSTR() const { return m_psz; }

    LPWSTR m_psz = nullptr;

private:
    std::wstring m_buffer;
};
