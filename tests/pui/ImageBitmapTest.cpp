/*
 * Checks how the bitmap holder turns PNG bytes into a GDI+ bitmap and who keeps the memory behind
 * it. A successful load keeps the bytes in a global memory block beside the bitmap, since GDI+ may
 * read from its source for as long as the image lives. The tests compare the simulated Windows
 * count of live blocks before and after, so a block left behind by a failure, a reload or
 * destruction shows up.
 */
#include "ImagePng.h"
#include "vkcpuiCGdiPlusBitmapResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using imagetest::solidPng;

TEST(ImageBitmapLoad, DecodesPngAndKeepsItsBytesLockedUntilDestroyed) {
    const size_t blocksBefore = win32sim::liveGlobalBlocks();
    // Opaque on purpose: Cairo stores premultiplied colour, and at full alpha the channels come
    // back exactly.
    const std::vector<uint8_t> png = solidPng(16, 12, 255, 10, 20, 30);
    {
        CGdiPlusBitmapResource image;
        ASSERT_TRUE(image.load(png.data(), png.size()));
        ASSERT_NE(image.m_pBitmap, nullptr);
        EXPECT_EQ(image.m_pBitmap->GetWidth(), 16u);
        EXPECT_EQ(image.m_pBitmap->GetHeight(), 12u);
        Gdiplus::Color pixel;
        ASSERT_EQ(image.m_pBitmap->GetPixel(5, 5, &pixel), Gdiplus::Ok);
        EXPECT_EQ(pixel.GetValue(), Gdiplus::Color::MakeARGB(255, 10, 20, 30));
        ASSERT_NE(image.m_hBuffer, nullptr);
        EXPECT_EQ(GlobalSize(image.m_hBuffer), png.size());
        EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore + 1);
    }
    EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore);
}

TEST(ImageBitmapLoad, FailuresLeaveNothingHeld) {
    const std::vector<uint8_t> png = solidPng(4, 4, 255, 0, 0, 0);
    const std::string notAnImage = "GIF89a not really";
    std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    struct Case {
        const char* name;
        const void* data;
        size_t size;
    };
    // The second case pairs a valid pointer with size 0, so the size alone must cause the refusal.
    const Case cases[] = {
        {"null bytes", nullptr, 10},
        {"no bytes", png.data(), 0},
        {"not an image", notAnImage.data(), notAnImage.size()},
        {"cut-off PNG", truncated.data(), truncated.size()},
    };
    const size_t blocksBefore = win32sim::liveGlobalBlocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGdiPlusBitmapResource image;
        // Something held before must go too.
        ASSERT_TRUE(image.load(png.data(), png.size()));
        // A failed load also drops the earlier image, so the block count returns to its starting
        // value.
        EXPECT_FALSE(image.load(c.data, c.size));
        EXPECT_EQ(image.m_pBitmap, nullptr);
        EXPECT_EQ(image.m_hBuffer, nullptr);
        EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore);
    }
}

TEST(ImageBitmapLoad, ReloadingReplacesTheImageAndItsBlock) {
    const size_t blocksBefore = win32sim::liveGlobalBlocks();
    const std::vector<uint8_t> first = solidPng(3, 3, 255, 1, 2, 3);
    const std::vector<uint8_t> second = solidPng(7, 5, 128, 255, 255, 255);
    CGdiPlusBitmapResource image;
    ASSERT_TRUE(image.load(first.data(), first.size()));
    ASSERT_TRUE(image.load(second.data(), second.size()));
    EXPECT_EQ(image.m_pBitmap->GetWidth(), 7u);
    EXPECT_EQ(GlobalSize(image.m_hBuffer), second.size());
    // One block rather than two: the first image's block was released.
    EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore + 1);
}

TEST(ImageBitmapLoad, WrappedBitmapIsOwnedWithoutBytes) {
    auto* bitmap = new Gdiplus::Bitmap(5, 6, Gdiplus::PixelFormat32bppARGB);
    // The holder takes over the raw pointer, so the test must not delete it.
    CGdiPlusBitmapResource image(bitmap);
    EXPECT_EQ(image.m_pBitmap, bitmap);
    EXPECT_EQ(image.m_hBuffer, nullptr);
}

} // namespace
