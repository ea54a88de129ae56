// Device contexts and drawing objects: memory contexts and their bitmaps,
// selection rules, safe deletion, block transfers, pen lines, and contexts
// on a window's client area.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "tests/support/pixel_helpers.h"
#include "platform/window/gdi.h"
#include "platform/raster/raster.h"
#include "platform/resources/resources.h"
#include "platform/window/wnd.h"

namespace platform_test {
namespace {

// Checks the device contexts and GDI objects pixel by pixel: tests select bitmaps, pens or windows
// into contexts, draw, then read the surfaces back and compare them with known patterns.
// MemoryDCTest supplies two memory contexts for the selection and copying rules, WindowDCTest adds
// a small window and a filled memory context, and the GdiObjectTest cases build what they need
// themselves. Selection ties contexts and bitmaps together: whichever side goes away first, the
// other must be left with something valid. The window tests also follow two records on the client
// surface, what needs painting and what has not been presented, and taking either one empties it.
constexpr uint32_t kWhite = 0xFFFFFF;

// Asking for the surface decodes a bitmap loaded from a resource, so use this on made bitmaps and
// not on one whose undecoded state a test still wants to observe.
bool IsMonochrome(const CBitmap& b) { return b.IsLoaded() && b.GetSurface()->Monochrome(); }

// The null context is what makes the bitmap a colour one. A nonzero tag replaces its surface with
// the pattern of that tag, so a test can tell from a pixel which picture it came from. The result
// is held by pointer so that a test can destroy the bitmap at a chosen moment, even while it is
// selected.
std::unique_ptr<CBitmap> ColourBitmap(int w, int h, uint32_t tag = 0) {
    auto b = std::make_unique<CBitmap>();
    EXPECT_TRUE(b->CreateCompatibleBitmap(nullptr, w, h));
    if (tag != 0) *b->GetSurface() = Patterned(w, h, tag);
    return b;
}

class MemoryDCTest : public testing::Test {
protected:
    MemoryDCTest() {
        a.CreateCompatibleDC(nullptr);
        b.CreateCompatibleDC(nullptr);
    }
    CDC a, b;
};

TEST_F(MemoryDCTest, StartsWithOneMonochromePixelAndMakesMonochromeBitmaps) {
    CBitmap* own = a.GetCurrentBitmap();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetBitmapDimension(), CSize(1, 1));
    EXPECT_TRUE(IsMonochrome(*own));

    CBitmap mono, colour, again, none;
    EXPECT_TRUE(mono.CreateCompatibleBitmap(&a, 10, 8));
    EXPECT_TRUE(IsMonochrome(mono));
    EXPECT_EQ(mono.GetBitmapDimension(), CSize(10, 8));
    EXPECT_TRUE(colour.CreateCompatibleBitmap(nullptr, 3, 3));
    EXPECT_FALSE(IsMonochrome(colour));
    // Compatibility follows the bitmap selected at the moment of the call: the same context that
    // gave a monochrome bitmap above gives a colour one once a colour bitmap is in it.
    a.SelectObject(&colour);
    EXPECT_TRUE(again.CreateCompatibleBitmap(&a, 2, 2));
    EXPECT_FALSE(IsMonochrome(again));
    EXPECT_FALSE(again.CreateCompatibleBitmap(&a, 2, 2));  // already holds one
    EXPECT_FALSE(none.CreateCompatibleBitmap(&a, 0, 5));
    EXPECT_FALSE(none.IsLoaded());
}

// A bitmap can be in one context at a time. A refused selection returns null and must leave the
// earlier bitmap in place, which the following calls confirm through the pointer they return.
TEST_F(MemoryDCTest, SelectingReturnsThePreviousBitmapAndHoldsItAlone) {
    auto x = ColourBitmap(4, 4), y = ColourBitmap(4, 4);
    CBitmap* ownA = a.GetCurrentBitmap();
    CBitmap* ownB = b.GetCurrentBitmap();
    CBitmap empty;

    EXPECT_EQ(a.SelectObject(x.get()), ownA);
    EXPECT_EQ(a.SelectObject(y.get()), x.get());
    EXPECT_EQ(b.SelectObject(y.get()), nullptr);  // still in a
    EXPECT_EQ(b.GetCurrentBitmap(), ownB);
    EXPECT_EQ(b.SelectObject(x.get()), ownB);     // x was let go
    EXPECT_EQ(a.SelectObject(&empty), nullptr);
    // Getting y back here also shows that the refused empty bitmap did not displace it. From now
    // on a holds its own bitmap again, which is why b is refused it on the next line.
    EXPECT_EQ(a.SelectObject(ownA), y.get());
    EXPECT_EQ(b.SelectObject(ownA), nullptr);

    b.DeleteDC();  // lets go of x
    EXPECT_EQ(a.SelectObject(x.get()), ownA);
}

TEST_F(MemoryDCTest, ABitmapGoingAwayGivesTheContextItsOwnBack) {
    auto x = ColourBitmap(4, 4);
    CBitmap* own = a.GetCurrentBitmap();
    a.SelectObject(x.get());
    EXPECT_TRUE(x->DeleteObject());
    EXPECT_FALSE(x->IsLoaded());
    EXPECT_EQ(a.GetCurrentBitmap(), own);
    EXPECT_FALSE(x->DeleteObject());

    auto y = ColourBitmap(4, 4, 0x31);
    a.SelectObject(y.get());
    // Destroying the object must detach it just as DeleteObject does, otherwise the context would
    // keep a dangling pointer. The copy out of a below shows that the context is still usable.
    y.reset();
    EXPECT_EQ(a.GetCurrentBitmap(), own);
    EXPECT_TRUE(b.BitBlt(0, 0, 1, 1, &a, 0, 0, SRCCOPY));

    // A context's own bitmap lent to another context and then deleted with it.
    auto z = ColourBitmap(2, 2);
    auto lender = std::make_unique<CDC>();
    lender->CreateCompatibleDC(nullptr);
    // Selecting z hands back the lender's own one-pixel bitmap, which the lender still owns. The
    // pointer dangles once the lender is reset, so it is not used after that.
    CBitmap* lent = lender->SelectObject(z.get());
    CBitmap* ownB = b.GetCurrentBitmap();
    EXPECT_EQ(b.SelectObject(lent), ownB);
    // Two ties break at once: b loses the borrowed bitmap and must fall back to its own, and z,
    // still selected in the lender, must become free for a.
    lender.reset();
    EXPECT_EQ(b.GetCurrentBitmap(), ownB);
    EXPECT_EQ(a.SelectObject(z.get()), own);  // the deleted context let z go
    EXPECT_TRUE(a.BitBlt(0, 0, 2, 2, &b, 0, 0, SRCPAINT));
}

TEST_F(MemoryDCTest, BitBltMapsTheThreeRasterOperations) {
    struct Case {
        DWORD rop;
        BOOL result;
        uint32_t expected;
    };
    // The two colours are chosen so that copy, and, or and an untouched destination all differ.
    // With 0xF0F00F below and 0x33CC3C on top, the top byte gives 0xF0 & 0x33 = 0x30 and 0xF0 |
    // 0x33 = 0xF3. A refused operation must leave 0xF0F00F as it was.
    const Case cases[] = {
        {SRCCOPY, TRUE, 0x33CC3C},  {SRCAND, TRUE, 0x30C00C},    {SRCPAINT, TRUE, 0xF3FC3F},
        {0x00660046, FALSE, 0xF0F00F},  // SRCINVERT is not supported
        {0x00000042, FALSE, 0xF0F00F},  // nor BLACKNESS
    };
    auto dst = ColourBitmap(1, 1), src = ColourBitmap(1, 1);
    a.SelectObject(dst.get());
    b.SelectObject(src.get());
    src->GetSurface()->SetPixel(0, 0, 0x33CC3C);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        // Reset for every case, since the previous operation has already changed this pixel.
        dst->GetSurface()->SetPixel(0, 0, 0xF0F00F);
        EXPECT_EQ(a.BitBlt(0, 0, 1, 1, &b, 0, 0, c.rop), c.result);
        EXPECT_EQ(dst->GetSurface()->Pixel(0, 0), c.expected);
    }
    EXPECT_FALSE(a.BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
    CDC unattached;
    EXPECT_FALSE(unattached.BitBlt(0, 0, 1, 1, &b, 0, 0, SRCCOPY));
}

TEST_F(MemoryDCTest, LinesUseTheSelectedPenAndMoveThePosition) {
    auto canvas = ColourBitmap(32, 32);
    a.SelectObject(canvas.get());
    Surface& s = *canvas->GetSurface();
    FillSurface(s, s.Bounds(), kWhite, s.Bounds());

    EXPECT_EQ(a.MoveTo(4, 2), CPoint(0, 0));
    // The end point is not drawn, so (8, 2) stays white, yet it becomes the current position, as
    // the next MoveTo reports.
    EXPECT_TRUE(a.LineTo(8, 2));  // the built-in pen: one black pixel wide
    EXPECT_EQ(s.Pixel(4, 2), 0u);
    EXPECT_EQ(s.Pixel(8, 2), kWhite);
    EXPECT_EQ(s.Pixel(4, 3), kWhite);

    CPen red(PS_SOLID, 5, RGB(255, 0, 0)), unmade;
    CPen* builtIn = a.SelectObject(&red);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->Width(), 1);
    EXPECT_EQ(builtIn->Color(), RGB(0, 0, 0));
    EXPECT_EQ(a.SelectObject(&unmade), nullptr);
    EXPECT_EQ(a.MoveTo(10, 20), CPoint(8, 2));
    a.LineTo(20, 20);
    // A pen 5 wide reaches 2 pixels to either side and past both ends: from x = 10 back to 8, and
    // from 20 on to 22. The ends are rounded, so (9, 22) is red while the corner (8, 22) is not.
    // RGB() keeps red in the low byte and a surface keeps it in the high one, so the colour has to
    // be converted on the way.
    EXPECT_EQ(s.Pixel(8, 20), 0xFF0000u);
    EXPECT_EQ(s.Pixel(22, 21), 0xFF0000u);
    EXPECT_EQ(s.Pixel(9, 22), 0xFF0000u);
    EXPECT_EQ(s.Pixel(8, 22), kWhite);
    EXPECT_EQ(a.MoveTo(0, 0), CPoint(20, 20));

    CPen blue(PS_SOLID, 1, RGB(0x12, 0x34, 0x56));
    // Getting red back proves that the unmade pen was refused without replacing it.
    EXPECT_EQ(a.SelectObject(&blue), &red);
    a.LineTo(3, 0);
    EXPECT_EQ(s.Pixel(1, 0), 0x123456u);
    EXPECT_FALSE(CPen().CreatePen(3, 1, 0));  // only solid pens
}

TEST(GdiObjectTest, BitmapsLoadByNameAndFailPlainly) {
    CBitmap mask, missing;
    EXPECT_TRUE(mask.LoadBitmap("BlueMask"));  // letter case ignored
    EXPECT_EQ(mask.GetBitmapDimension(), CSize(60, 60));
    EXPECT_EQ(mask.GetSurface()->Pixel(0, 0), kWhite);
    EXPECT_FALSE(mask.LoadBitmap("REDMASK"));  // already holds one
    EXPECT_FALSE(missing.LoadBitmap("NOSUCHPICTURE"));
    EXPECT_FALSE(missing.LoadBitmap(nullptr));
    EXPECT_FALSE(missing.IsLoaded());
}

TEST(GdiObjectTest, LoadedBitmapsKnowTheirSizeAndDecodeToTheResourcesPixelsOnFirstUse) {
    for (const char* name : {"BACKGROUND", "BOARD4x4", "BUTTON1", "WINNER"}) {
        SCOPED_TRACE(name);
        const BitmapResult expected = LoadBitmapResource(name);
        ASSERT_TRUE(expected.ok()) << expected.error;
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(name));
        EXPECT_TRUE(bitmap.IsLoaded());
        EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(expected.pixels.Width(), expected.pixels.Height()));
        EXPECT_FALSE(bitmap.IsDecoded());
        // The const overload is asked first and must decode as well. The non-const call below has
        // to return the same surface, not a second decoding.
        const Surface* pixels = std::as_const(bitmap).GetSurface();
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(bitmap.IsDecoded());
        EXPECT_TRUE(SamePixels(*pixels, expected.pixels));
        EXPECT_EQ(bitmap.GetSurface(), pixels);  // decoded once
    }
}

TEST_F(MemoryDCTest, AnUndecodedBitmapIsSelectedDeletedAndCopiedFromLikeAnyOther) {
    CBitmap* own = a.GetCurrentBitmap();
    CBitmap dropped;
    ASSERT_TRUE(dropped.LoadBitmap("BUTTON1"));
    EXPECT_EQ(a.SelectObject(&dropped), own);
    // The context has to know that its bitmap is a colour one without decoding it. This is tested
    // through a new compatible bitmap, because asking dropped for its surface would decode it.
    CBitmap made;
    EXPECT_TRUE(made.CreateCompatibleBitmap(&a, 2, 2));
    EXPECT_FALSE(IsMonochrome(made));  // a colour bitmap is selected
    EXPECT_TRUE(dropped.DeleteObject());
    EXPECT_FALSE(dropped.IsLoaded());
    EXPECT_EQ(a.GetCurrentBitmap(), own);
    EXPECT_FALSE(dropped.IsDecoded());  // never drawn, never decoded
    EXPECT_FALSE(dropped.DeleteObject());

    CBitmap button;
    ASSERT_TRUE(button.LoadBitmap("BUTTON1"));
    auto copy = ColourBitmap(15, 15);
    a.SelectObject(&button);
    b.SelectObject(copy.get());
    EXPECT_TRUE(b.BitBlt(0, 0, 15, 15, &a, 0, 0, SRCCOPY));
    EXPECT_TRUE(SamePixels(*copy->GetSurface(), LoadBitmapResource("BUTTON1").pixels));
}

// Copies from a loaded bitmap read the resource's rows in place; they must
// write exactly what copies from its decoded pixels write, wherever the
// transfer is cut by either picture or by a partial source.
TEST(GdiObjectTest, CopiesFromAnUndecodedBitmapEqualCopiesFromItsPixels) {
    // The cut cases shift the source along with the destination. At x = -30 with sx = 11,
    // destination column 0 reads source column 41. For the 15 x 15 button taken from (-4, -7), the
    // first source pixel lands at (14, 17).
    struct Case {
        const char* picture;
        int x, y, w, h, sx, sy;
    } cases[] = {
        {"BACKGROUND", 0, 0, 560, 420, 0, 0},      // rows longer than one read
        {"BACKGROUND", -30, 17, 600, 500, 11, 5},  // cut on every side
        {"BUTTON1", 3, 4, 15, 15, 0, 0},           // odd width
        {"BUTTON1", 590, 440, 15, 15, 0, 0},       // partly off the destination
        {"BUTTON1", 10, 10, 20, 20, -4, -7},       // partly off the source
    };
    for (const Case& c : cases) {
        for (DWORD rop : {SRCCOPY, SRCAND, SRCPAINT}) {
            for (bool mono : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.picture << " at " << c.x << "," << c.y
                                                << " rop " << rop << (mono ? " mono" : ""));
                CBitmap inPlace, decoded;
                ASSERT_TRUE(inPlace.LoadBitmap(c.picture));
                ASSERT_TRUE(decoded.LoadBitmap(c.picture));
                // Asking for the surface forces the decoding now, so src2 copies from pixels while
                // src1 still has the undecoded resource.
                ASSERT_NE(decoded.GetSurface(), nullptr);
                CDC src1, src2, dst1, dst2;
                for (CDC* dc : {&src1, &src2, &dst1, &dst2}) dc->CreateCompatibleDC(nullptr);
                src1.SelectObject(&inPlace);
                src2.SelectObject(&decoded);
                CBitmap out1, out2;
                // A fresh memory context holds a monochrome pixel, so passing it makes a
                // monochrome destination, while null makes a colour one.
                ASSERT_TRUE(out1.CreateCompatibleBitmap(mono ? &dst1 : nullptr, 600, 450));
                ASSERT_TRUE(out2.CreateCompatibleBitmap(mono ? &dst2 : nullptr, 600, 450));
                // Both destinations must start out identical, because SRCAND and SRCPAINT mix the
                // source with what is already there.
                if (!mono) *out1.GetSurface() = Patterned(600, 450, 0x5A);
                if (!mono) *out2.GetSurface() = Patterned(600, 450, 0x5A);
                dst1.SelectObject(&out1);
                dst2.SelectObject(&out2);
                EXPECT_TRUE(dst1.BitBlt(c.x, c.y, c.w, c.h, &src1, c.sx, c.sy, rop));
                EXPECT_TRUE(dst2.BitBlt(c.x, c.y, c.w, c.h, &src2, c.sx, c.sy, rop));
                EXPECT_TRUE(SamePixels(*out1.GetSurface(), *out2.GetSurface()));
                EXPECT_FALSE(inPlace.IsDecoded());
                // A second copy decodes, and writes the same again.
                EXPECT_TRUE(dst1.BitBlt(c.x, c.y, c.w, c.h, &src1, c.sx, c.sy, rop));
                // The second pair repeats its copy too, so that both destinations have gone
                // through the same operations before they are compared.
                EXPECT_TRUE(dst2.BitBlt(c.x, c.y, c.w, c.h, &src2, c.sx, c.sy, rop));
                EXPECT_TRUE(SamePixels(*out1.GetSurface(), *out2.GetSurface()));
                EXPECT_TRUE(inPlace.IsDecoded());
            }
        }
    }
}

TEST(GdiObjectTest, StockBrushesAreWhiteAndBlack) {
    CBrush white, black, other;
    EXPECT_TRUE(white.CreateStockObject(WHITE_BRUSH));
    EXPECT_TRUE(black.CreateStockObject(BLACK_BRUSH));
    EXPECT_FALSE(other.CreateStockObject(2));
    EXPECT_TRUE(white.IsStock());
    EXPECT_EQ(white.Color(), RGB(255, 255, 255));
    EXPECT_EQ(black.Color(), RGB(0, 0, 0));
    EXPECT_EQ(CBrush(RGB(1, 2, 3)).Color(), RGB(1, 2, 3));

    // Stock brushes of one kind share a handle that no single brush owns: the one taken from
    // shortLived must stay readable after it is gone and equal the handle of white.
    HBRUSH handle = nullptr;
    {
        CBrush shortLived;
        EXPECT_EQ(shortLived.GetSafeHandle(), nullptr);
        shortLived.CreateStockObject(WHITE_BRUSH);
        handle = shortLived.GetSafeHandle();
    }
    ASSERT_NE(handle, nullptr);  // outlives its brush
    EXPECT_EQ(handle->color, RGB(255, 255, 255));
    EXPECT_EQ(white.GetSafeHandle(), handle);
    EXPECT_EQ(black.GetSafeHandle()->color, RGB(0, 0, 0));
}

// A 40 x 30 window with patterned pixels and nothing waiting to be painted.
class WindowDCTest : public testing::Test {
protected:
    // Resizing marks the whole window as to be painted and to be presented. Both records are
    // emptied last, so that a test sees just what its own drawing adds.
    WindowDCTest() {
        wnd.ClientSurface().Resize(40, 30);
        wnd.ClientSurface().Pixels() = Patterned(40, 30, 0x41);
        wnd.ClientSurface().TakeUpdateRegion();
        wnd.ClientSurface().TakeUnpresented();
        mem.CreateCompatibleDC(nullptr);
        picture = ColourBitmap(40, 30, 0x42);
        mem.SelectObject(picture.get());
    }
    // This refers to the live pixels; a test that needs an earlier state must take a CopyOf first.
    const Surface& Client() { return wnd.ClientSurface().Pixels(); }

    CWnd wnd;
    CDC mem;
    std::unique_ptr<CBitmap> picture;
};

TEST_F(WindowDCTest, ClientContextDrawsOnTheWindowAndReportsWhere) {
    CClientDC dc(&wnd);
    EXPECT_FALSE(dc.IsMemoryDC());
    EXPECT_TRUE(dc.BitBlt(5, 5, 10, 10, &mem, 0, 0, SRCCOPY));
    EXPECT_EQ(Client().Pixel(5, 5), PatternPixel(0, 0, 0x42));
    EXPECT_EQ(Client().Pixel(15, 5), PatternPixel(15, 5, 0x41));
    EXPECT_EQ(wnd.ClientSurface().TakeUnpresented(), CRect(5, 5, 15, 15));

    CPen red(PS_SOLID, 5, RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.MoveTo(30, 10);
    dc.LineTo(30, 20);
    EXPECT_EQ(Client().Pixel(32, 15), 0xFF0000u);
    // The copy's rectangle was taken above, so this is the line alone: 30 - 2 = 28 to 30 + 2 + 1 =
    // 33 across, and 10 - 2 = 8 to 20 + 2 + 1 = 23 down, with right and bottom exclusive.
    EXPECT_EQ(wnd.ClientSurface().TakeUnpresented(), CRect(28, 8, 33, 23));
    EXPECT_EQ(dc.SelectObject(picture.get()), nullptr);  // no bitmaps on a window

    CBitmap made;
    EXPECT_TRUE(made.CreateCompatibleBitmap(&dc, 4, 4));
    EXPECT_FALSE(IsMonochrome(made));
}

TEST_F(WindowDCTest, PaintContextErasesAndDrawsOnlyTheUpdateRegion) {
    const CRect first(2, 2, 12, 12), second(8, 6, 20, 9);
    wnd.InvalidateRect(&first);
    wnd.InvalidateRect(&second);
    auto small = ColourBitmap(10, 10, 0x43);
    CDC smallDC;
    smallDC.CreateCompatibleDC(nullptr);
    smallDC.SelectObject(small.get());
    {
        CPaintDC dc(&wnd);
        // The copy asks for the whole window from a 10 x 10 source, so it is cut by both the
        // update region and the source. Pixel (9, 7) gets the small picture, (11, 3) is erased but
        // receives nothing, and (30, 20) keeps the old pattern.
        dc.BitBlt(0, 0, 40, 30, &smallDC, 0, 0, SRCCOPY);
    }
    EXPECT_FALSE(wnd.ClientSurface().NeedsPaint());
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool painted = first.PtInRect({x, y}) || second.PtInRect({x, y});
            const uint32_t expected = !painted ? PatternPixel(x, y, 0x41)
                                      : x < 10 && y < 10 ? PatternPixel(x, y, 0x43)
                                                         : kWhite;  // erased, nothing copied there
            ASSERT_EQ(Client().Pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(WindowDCTest, CopyWithinThePaintRegionReadsThePixelsAsTheyWere) {
    const CRect first(0, 0, 10, 10), second(5, 5, 15, 15);
    wnd.InvalidateRect(&first);
    wnd.InvalidateRect(&second);
    CPaintDC dc(&wnd);
    dc.BitBlt(0, 0, 40, 30, &mem, 0, 0, SRCCOPY);
    const Surface before = CopyOf(Client());
    // Source and destination are the same pixels and the region has two overlapping rectangles.
    // Copied one rectangle after the other in place, (10, 10) in the second would read (9, 9)
    // after the first had overwritten it. Row 0 and column 0 lie outside the destination and stay
    // unchanged.
    dc.BitBlt(1, 1, 30, 30, &dc, 0, 0, SRCCOPY);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool painted = first.PtInRect({x, y}) || second.PtInRect({x, y});
            const uint32_t expected = painted && x >= 1 && y >= 1 ? before.Pixel(x - 1, y - 1) : before.Pixel(x, y);
            ASSERT_EQ(Client().Pixel(x, y), expected) << x << "," << y;
        }
}

// Draw on the window, save it into a screen-sized memory bitmap, and paint
// it back after the window lost its pixels.
TEST_F(WindowDCTest, SavedPictureRestoresTheWindow) {
    CDC saveDC;
    CBitmap saved;
    {
        CClientDC dc(&wnd);
        saveDC.CreateCompatibleDC(&dc);
        ASSERT_TRUE(saved.CreateCompatibleBitmap(&dc, 64, 48));
        saveDC.SelectObject(&saved);
    }
    auto save = [&] {
        CClientDC dc(&wnd);
        saveDC.BitBlt(0, 0, 64, 48, &dc, 0, 0, SRCCOPY);
    };
    save();
    {
        CClientDC dc(&wnd);
        CPen red(PS_SOLID, 5, RGB(255, 0, 0));
        dc.SelectObject(&red);
        dc.MoveTo(3, 3);
        dc.LineTo(30, 25);
        dc.BitBlt(20, 2, 6, 6, &mem, 0, 0, SRCAND);
    }
    // The first save already holds the old picture, so this one has to bring in both the line and
    // the combined block drawn since.
    save();
    const Surface shown = CopyOf(Client());
    // The save went through the window's own copy, which now has nothing left to refresh.
    EXPECT_TRUE(wnd.ClientSurface().CopyOut(*saved.GetSurface(), 0, 0, 64, 48, 0, 0).IsRectEmpty());

    wnd.ClientSurface().Resize(0, 0);  // shrunk to nothing and back: all to paint
    wnd.ClientSurface().Resize(40, 30);
    {
        CPaintDC dc(&wnd);
        // Growing back from nothing put the whole window in the update region, so this one copy
        // can restore every pixel.
        dc.BitBlt(0, 0, 64, 48, &saveDC, 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(SamePixels(Client(), shown));

    // A window source with another operation reads the window directly.
    auto target = ColourBitmap(40, 30, 0x44);
    CDC targetDC;
    targetDC.CreateCompatibleDC(nullptr);
    targetDC.SelectObject(target.get());
    CClientDC dc(&wnd);
    targetDC.BitBlt(0, 0, 40, 30, &dc, 0, 0, SRCPAINT);
    EXPECT_EQ(target->GetSurface()->Pixel(7, 9), PatternPixel(7, 9, 0x44) | shown.Pixel(7, 9));
}

}  // namespace
}  // namespace platform_test
