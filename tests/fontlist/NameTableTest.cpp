#include "NameTables.h"
#include "vkccore__FontNameTable.h"
#include "vkcplatStringUtils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(NameTableTest, ReadsTheFirstFullNameRecord) {
    for (const fonttest::NameCase& c : fonttest::nameCases()) {
        SCOPED_TRACE(c.what);
        // A copy of exactly the table's size, so the address sanitizer sees any read past it.
        auto bytes = std::make_unique<uint8_t[]>(c.table.size());
        std::copy(c.table.begin(), c.table.end(), bytes.get());
        const auto name = vkc::core::__readFullFontName(bytes.get(), c.table.size());
        ASSERT_EQ(name.has_value(), c.key.has_value());
        if (name) {
            EXPECT_EQ(vkc::plat::wstringToUTF8(*name), *c.key);
            // The name whole and no longer: a double-byte page gives fewer units than bytes, and units left over from
            // the room the conversion had would stay in the name as NULs.
            EXPECT_EQ(*name, vkc::plat::utf8ToWString(*c.key));
        }
    }
    EXPECT_FALSE(vkc::core::__readFullFontName(nullptr, 100));
}

} // namespace
