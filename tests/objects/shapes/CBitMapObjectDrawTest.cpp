#include "objects/shapes/CBitMapObject.h"

#include "PictureTestApp.h"
#include "support/DibBytes.h"
#include "support/JpegBytes.h"
#include "support/MetaFileBytes.h"
#include "support/StraightLineObject.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/printing/CPreviewDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr COLORREF kBitMapObjectDrawSentinel = RGB(255, 0, 255);
constexpr COLORREF kBitMapObjectDrawBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBitMapObjectDrawRed = RGB(255, 0, 0);
constexpr COLORREF kBitMapObjectDrawGreen = RGB(0, 160, 0);
constexpr COLORREF kBitMapObjectDrawBlue = RGB(0, 0, 255);
constexpr COLORREF kBitMapObjectDrawYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kLineColor = RGB(1, 2, 3);
constexpr BYTE kBitMapObjectDrawFull = 0;
constexpr BYTE kBitMapObjectDrawUpdate = 1;
const RECT kBitMapObjectDrawPlace { 20, 10, 99, 59 };

// A BMP file of 24 bits whose pixels the function gives, top row first.
std::string Bmp(int width, int height, COLORREF (*pixel)(int x, int y))
{
    zmotest::Bytes rows;
    const int stride = (width * 3 + 3) & ~3;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            rows.insert(rows.end(), { GetBValue(c), GetGValue(c), GetRValue(c) });
        }
        rows.resize(rows.size() + std::size_t(stride - width * 3), 0);
    }
    return zmotest::BmpFile(zmotest::Joined({ zmotest::InfoHeader(width, height, 24), rows }), 40);
}

COLORREF Quadrant(int x, int y)
{
    if (y < 8)
        return x < 8 ? kBitMapObjectDrawRed : kBitMapObjectDrawGreen;
    return x < 8 ? kBitMapObjectDrawBlue : kWhite;
}


class PictureDrawing : public ::testing::Test {
protected:
    PictureDrawing()
        : image(160, 100, kBitMapObjectDrawSentinel)
        , dc(image)
    {
        auto placed = std::make_unique<CBitMapObject>();
        object = placed.get();
        object->SetTypeName("ビットマップ");
        app.layout.GetPage(0)->AppendObject(std::move(placed));
    }

    void Prepare(const RECT& rect = kBitMapObjectDrawPlace) { object->Prepare(&rect, &dc); }
    // The quadrant picture at its own size, top-left at (20, 10).
    void ShowQuadrants(const std::string& name = "q.bmp")
    {
        app.WriteDataFile(name, Bmp(16, 16, Quadrant));
        object->FileName = name;
        object->ResizeMode = CBitMapObject::kPictureSize;
        Prepare();
    }
    COLORREF Rendered(int x, int y) const { return object->GetRenderedPicture()->GetPixel(x, y); }
    void AddRow(int channel, double minimum, double maximum, int mode, COLORREF from, COLORREF to)
    {
        BitmapLevelInfo row;
        row.ChanIdx = channel;
        row.MinVal = minimum;
        row.MaxVal = maximum;
        row.Mode = mode;
        row.M1Map = { from, to };
        object->LevelInfos.push_back(row);
        object->DispFlag = 1;
    }

    PictureTestApp app;
    win::Image image;
    win::CDC dc;
    CBitMapObject* object = nullptr;
};

} // namespace

TEST_F(PictureDrawing, WithoutAFileOnlyTheBlackOutlineIsDrawn)
{
    for (const char* name : { "", "missing.bmp", "broken.png" }) {
        SCOPED_TRACE(name);
        app.WriteDataFile("broken.png", "not a picture");
        object->FileName = name;
        Prepare();
        image.Fill(kBitMapObjectDrawSentinel);
        object->Draw(&dc, nullptr, kBitMapObjectDrawFull);
        EXPECT_EQ(nullptr, object->GetRenderedPicture());
        EXPECT_EQ(kBitMapObjectDrawBlack, image.GetPixel(kBitMapObjectDrawPlace.left, kBitMapObjectDrawPlace.top + 5));
        EXPECT_EQ(kBitMapObjectDrawBlack, image.GetPixel(kBitMapObjectDrawPlace.right, kBitMapObjectDrawPlace.bottom));
        EXPECT_EQ(
            kBitMapObjectDrawSentinel, image.GetPixel(kBitMapObjectDrawPlace.left + 5, kBitMapObjectDrawPlace.top + 5));
    }
}

TEST_F(PictureDrawing, PictureSizeTakesTheRastersPixelsAndAMetafileKeepsTheRectangle)
{
    app.WriteDataFile("wide.bmp", Bmp(120, 80, [](int, int) { return kBitMapObjectDrawRed; }));
    object->FileName = "wide.bmp";
    object->ResizeMode = CBitMapObject::kPictureSize;
    Prepare();
    EXPECT_EQ(kBitMapObjectDrawPlace.left + 119, object->DrawRect.right);
    EXPECT_EQ(kBitMapObjectDrawPlace.top + 79, object->DrawRect.bottom);
    EXPECT_EQ(120, object->GetRenderedPicture()->GetWidth());
    EXPECT_EQ(0u, object->itemState & CDisplayObjectInfo::kAspectTracking);

    app.WriteDataFile("half.wmf", zmotest::HalfFilledWinMetaFile(kBitMapObjectDrawRed));
    object->FileName = "half.wmf";
    Prepare();
    EXPECT_EQ(kBitMapObjectDrawPlace.right, object->DrawRect.right);
    EXPECT_EQ(kBitMapObjectDrawPlace.bottom, object->DrawRect.bottom);

    object->ResizeMode = CBitMapObject::kKeepAspect;
    Prepare();
    EXPECT_NE(0u, object->itemState & CDisplayObjectInfo::kAspectTracking);
}

TEST_F(PictureDrawing, EveryRasterFormatOfOnePictureGivesItsPixels)
{
    for (const char* name : { "quadrants.bmp", "quadrants.png", "quadrants.gif", "quadrants.tif" }) {
        SCOPED_TRACE(name);
        app.WriteDataFile(name, ReadFileBytes(FixturePath(std::string("pictures/") + name)));
        object->FileName = name;
        object->ResizeMode = CBitMapObject::kPictureSize;
        Prepare();
        ASSERT_NE(nullptr, object->GetRenderedPicture());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(Quadrant(x, y), Rendered(x, y)) << x << "," << y;
    }
    const std::string jpeg = zmotest::JpegBytes(16, 16, false, [](int x, int y) {
        const COLORREF c = Quadrant(x, y);
        return std::vector<JSAMPLE> { GetRValue(c), GetGValue(c), GetBValue(c) };
    });
    app.WriteDataFile("quadrants.jpg", jpeg);
    object->FileName = "quadrants.jpg";
    Prepare();
    for (const POINT p : { POINT { 3, 3 }, POINT { 12, 3 }, POINT { 3, 12 }, POINT { 12, 12 } }) {
        const COLORREF expected = Quadrant(p.x, p.y);
        const COLORREF got = Rendered(p.x, p.y);
        EXPECT_LE(std::abs(GetRValue(got) - GetRValue(expected)), 12) << p.x << "," << p.y;
        EXPECT_LE(std::abs(GetGValue(got) - GetGValue(expected)), 12);
        EXPECT_LE(std::abs(GetBValue(got) - GetBValue(expected)), 12);
    }
}

TEST_F(PictureDrawing, AFullPaintCopiesThePictureAndAStretchedOneFillsTheRectangle)
{
    ShowQuadrants();
    object->Draw(&dc, nullptr, kBitMapObjectDrawFull);
    EXPECT_EQ(kBitMapObjectDrawRed, image.GetPixel(20, 10));
    EXPECT_EQ(kWhite, image.GetPixel(35, 25));
    EXPECT_EQ(kBitMapObjectDrawSentinel, image.GetPixel(36, 26)) << "beyond the picture";

    object->ResizeMode = CBitMapObject::kStretch;
    const RECT stretched { 20, 10, 51, 41 };
    object->Prepare(&stretched);
    ASSERT_NE(nullptr, object->GetRenderedPicture()) << "a page's preparation gives no context";
    image.Fill(kBitMapObjectDrawSentinel);
    object->Draw(&dc, nullptr, kBitMapObjectDrawFull);
    EXPECT_EQ(kBitMapObjectDrawRed, image.GetPixel(22, 12));
    EXPECT_EQ(kBitMapObjectDrawGreen, image.GetPixel(49, 12));
    EXPECT_EQ(kWhite, image.GetPixel(49, 39));
}

TEST_F(PictureDrawing, PlaceableAndPlainWindowsMetafilesAndTheEnhancedFormDrawTheSame)
{
    app.WriteDataFile("plain.wmf", zmotest::HalfFilledWinMetaFile(kBitMapObjectDrawRed));
    app.WriteDataFile(
        "placeable.WMF", zmotest::WithPlaceableHeader(zmotest::HalfFilledWinMetaFile(kBitMapObjectDrawRed)));
    app.WriteDataFile("half.Emf", zmotest::HalfFilledEnhMetaFile(kBitMapObjectDrawRed));
    std::vector<win::Image> pictures;
    for (const char* name : { "plain.wmf", "placeable.WMF", "half.Emf" }) {
        object->FileName = name;
        Prepare();
        ASSERT_NE(nullptr, object->GetRenderedPicture()) << name;
        pictures.push_back(*object->GetRenderedPicture()->GetImage());
    }
    EXPECT_EQ(kBitMapObjectDrawRed, pictures[0].GetPixel(5, 5));
    EXPECT_EQ(app.pageColor, pictures[0].GetPixel(70, 40)) << "the page colour behind the metafile";
    for (const win::Image& other : { pictures[1], pictures[2] })
        for (int y = 0; y < other.Height(); y += 3)
            for (int x = 0; x < other.Width(); x += 3)
                ASSERT_EQ(pictures[0].GetPixel(x, y), other.GetPixel(x, y)) << x << "," << y;
}

TEST_F(PictureDrawing, TheTransparentColourAndTheLetterboxAreOutsideTheRegion)
{
    app.WriteDataFile("half.wmf", zmotest::HalfFilledWinMetaFile(kBitMapObjectDrawRed));
    object->FileName = "half.wmf";
    object->TransEnable = 1;
    object->TransColor = kWhite;
    Prepare();
    EXPECT_TRUE(object->HitTest(POINT { 25, 20 }));
    EXPECT_FALSE(object->HitTest(POINT { 80, 20 })) << "the part the metafile leaves in the transparent colour";
    image.Fill(kBitMapObjectDrawSentinel);
    object->Draw(&dc, nullptr, kBitMapObjectDrawFull);
    EXPECT_EQ(kBitMapObjectDrawRed, image.GetPixel(25, 20));
    EXPECT_EQ(kBitMapObjectDrawSentinel, image.GetPixel(80, 20)) << "the page shows through";

    ShowQuadrants();
    EXPECT_FALSE(object->HitTest(POINT { 30, 20 })) << "a white pixel";
    EXPECT_TRUE(object->HitTest(POINT { 30, 12 }));

    object->TransColor = kBitMapObjectDrawYellow;
    Prepare();
    EXPECT_TRUE(object->HitTest(POINT { 30, 20 }));
    app.WriteDataFile("white.bmp", Bmp(4, 4, [](int, int) { return kWhite; }));
    object->FileName = "white.bmp";
    object->TransColor = kWhite;
    Prepare();
    EXPECT_TRUE(object->HitTest(POINT { 22, 12 })) << "no other colour: the whole rectangle";
}

TEST_F(PictureDrawing, AHidingRowInRangeHidesThePictureWhateverTheRecolouringRows)
{
    AddRow(0, 10, 20, BitmapLevelInfo::kRecolour, kBitMapObjectDrawRed, kBitMapObjectDrawYellow);
    AddRow(1, 10, 20, BitmapLevelInfo::kHide, 0, 0);
    app.SetValue(0, 15);
    app.SetValue(1, 20);
    ShowQuadrants();
    EXPECT_TRUE(object->IsTransparent());
    object->Draw(&dc, nullptr, kBitMapObjectDrawFull);
    EXPECT_EQ(kBitMapObjectDrawSentinel, image.GetPixel(22, 12));

    app.SetValue(1, 20.5);
    object->Draw(&dc, nullptr, kBitMapObjectDrawUpdate);
    EXPECT_FALSE(object->IsTransparent());
    object->Draw(&dc, nullptr, kBitMapObjectDrawFull);
    EXPECT_EQ(kBitMapObjectDrawYellow, image.GetPixel(22, 12));
}

TEST_F(PictureDrawing, RecolouringFillsExactlyTheRunsAndTheFirstRowWins)
{
    AddRow(0, 10, 20, BitmapLevelInfo::kRecolour, kBitMapObjectDrawRed, kBitMapObjectDrawYellow);
    AddRow(1, 0, 5, BitmapLevelInfo::kRecolour, kBitMapObjectDrawRed, kCyan);
    app.SetValue(0, 10);
    app.SetValue(1, 5);
    ShowQuadrants();
    EXPECT_EQ(kBitMapObjectDrawYellow, Rendered(0, 0)) << "bounds are inclusive";
    EXPECT_EQ(kBitMapObjectDrawYellow, Rendered(7, 7));
    EXPECT_EQ(kBitMapObjectDrawGreen, Rendered(8, 0)) << "the pixel after a run";
    EXPECT_EQ(kBitMapObjectDrawBlue, Rendered(0, 8)) << "the pixel below a run";

    app.SetValue(0, 20.01);
    object->EvaluateLevels();
    EXPECT_EQ(kBitMapObjectDrawRed, Rendered(3, 3)) << "the second row did not change: the source colour comes back";

    app.SetValue(1, std::nan(""));
    object->EvaluateLevels();
    app.SetValue(1, 3);
    object->EvaluateLevels();
    EXPECT_EQ(kCyan, Rendered(3, 3));
}

TEST_F(PictureDrawing, ConditionsOffOrAStartupPageLeaveThePictureAlone)
{
    AddRow(0, 10, 20, BitmapLevelInfo::kHide, 0, 0);
    app.SetValue(0, 15);
    object->DispFlag = 0;
    ShowQuadrants();
    EXPECT_FALSE(object->IsTransparent());
    EXPECT_EQ(1u, object->LevelInfos.size());

    object->DispFlag = 1;
    app.SetStartupPage(TRUE);
    Prepare();
    app.SetStartupPage(FALSE);
    EXPECT_TRUE(object->LevelInfos.empty());
    EXPECT_FALSE(object->IsTransparent());
}

TEST_F(PictureDrawing, ThePageShownNoticeEvaluatesTheRowsOfItsOwnPage)
{
    AddRow(0, 10, 20, BitmapLevelInfo::kHide, 0, 0);
    ShowQuadrants();
    EXPECT_FALSE(object->IsTransparent());
    app.SetValue(0, 12);
    win::MSG notice {};
    notice.message = 0x83EB;
    notice.wParam = 2;
    notice.lParam = 1;
    EXPECT_EQ(0, object->OnMessage(&notice));
    EXPECT_FALSE(object->IsTransparent()) << "another page";
    notice.lParam = 0;
    object->OnMessage(&notice);
    EXPECT_TRUE(object->IsTransparent());
}

TEST_F(PictureDrawing, AStraightLineAboveStaysVisibleWhileMeasuring)
{
    ShowQuadrants();
    auto line = std::make_unique<zmotest::StraightLineObject>(RECT { 10, 15, 60, 15 }, kLineColor);
    line->ObjectIndex = 1;
    CDisplayObjectInfo* above = line.get();
    app.layout.GetPage(0)->AppendObject(std::move(line));
    app.SetMeasuring(TRUE);
    above->Draw(&dc, nullptr, kBitMapObjectDrawFull);
    object->Draw(&dc, nullptr, kBitMapObjectDrawFull);
    EXPECT_EQ(kLineColor, image.GetPixel(25, 15));
    EXPECT_EQ(kBitMapObjectDrawRed, image.GetPixel(25, 14));
    app.SetMeasuring(FALSE);
}

TEST_F(PictureDrawing, RemovingDeletesOnlyAPastedPictureInTheClipFolder)
{
    const std::string pasted = app.WriteDataFile("Clip/$Bmp1.bmp", "x");
    const std::string named = app.WriteDataFile("mine.bmp", "x");
    win::CreateFolders(app.dataFolder + "/Clip/$..");
    const std::string outside = app.WriteDataFile("victim.bmp", "x");
    for (const std::string& name : { named, std::string("Clip/$../../../victim.bmp"), std::string("Clip/$Bmp1.bmp") }) {
        object->FileName = name;
        object->OnRemove();
    }
    EXPECT_FALSE(win::FileExists(pasted));
    EXPECT_TRUE(win::FileExists(named));
    EXPECT_TRUE(win::FileExists(outside));
}

TEST_F(PictureDrawing, ThePreviewDrawsAMetafileAndATransparentBitmapInPlace)
{
    app.WriteDataFile("half.wmf", zmotest::HalfFilledWinMetaFile(kBitMapObjectDrawBlue));
    app.WriteDataFile("q.bmp", Bmp(16, 16, Quadrant));
    win::DEVMODE mode;
    win::CPreviewDC preview(mode);
    preview.StartPage();
    preview.FillSolidRect(0, 0, 200, 100, kBitMapObjectDrawSentinel);
    CBitMapObject metafile;
    metafile.FileName = "half.wmf";
    const RECT left { 10, 10, 49, 29 };
    metafile.Prepare(&left, &preview);
    metafile.Draw(&preview, nullptr, kBitMapObjectDrawFull);
    CBitMapObject bitmap;
    bitmap.FileName = "q.bmp";
    bitmap.TransEnable = 1;
    bitmap.TransColor = kWhite;
    const RECT right { 60, 10, 75, 25 };
    bitmap.Prepare(&right, &preview);
    bitmap.Draw(&preview, nullptr, kBitMapObjectDrawFull);
    const win::Image& page = preview.GetPage();
    EXPECT_EQ(kBitMapObjectDrawBlue, page.GetPixel(12, 12));
    EXPECT_EQ(app.pageColor, page.GetPixel(45, 12));
    EXPECT_EQ(kBitMapObjectDrawRed, page.GetPixel(62, 12));
    EXPECT_EQ(kBitMapObjectDrawBlue, page.GetPixel(62, 22));
    EXPECT_EQ(kBitMapObjectDrawSentinel, page.GetPixel(72, 22)) << "the page shows through the transparent colour";
}

TEST(CBitMapObjectLabels, TheListLabelIsTheFileNameAndAttachTakesAName)
{
    CBitMapObject picture;
    picture.Attach(nullptr, nullptr, "Clip/$Meta3.emf");
    std::string label;
    picture.GetListLabel(label);
    EXPECT_EQ("$Meta3.emf", label);
    picture.Attach(nullptr, nullptr, "");
    EXPECT_EQ("Clip/$Meta3.emf", picture.FileName);
    EXPECT_FALSE(picture.EditSettings(0));
}
