#include "MainFrameFixture.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/DisplayObjectFactory.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "ui/controls/Dib.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CPictureFileUser.h"
#include "ui/frame/CRectTracker2.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/frame/COleDataObject.h"
#include "win/io/FileSystem.h"
#include "win/kernel/MouseMessages.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CClientDC.h"
#include "win/painting/DibTypes.h"
#include "win/painting/EnhMetaFile.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"
#include "win/system/Clipboard.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using win::testing::DraggedFormat;

// Stands for the picture object: keeps the file it was given and the file it had when attached.
class StandInPicture : public CDisplayObjectInfo, public CPictureFileUser {
public:
    std::vector<std::string> GetPictureNames() const override { return { file }; }
    void TakePictureFile(const std::string& path) override { file = path; }
    void Attach(win::CView* view, const RECT* rect, int unused) override
    {
        CDisplayObjectInfo::Attach(view, rect, unused);
        attachedWith.push_back(file);
    }
    std::string file;
    std::vector<std::string> attachedWith;
};

CDisplayObjectInfo* MakeStandIn(const char* typeName)
{
    auto* object = new StandInPicture;
    object->SetTypeName(typeName);
    return object;
}

// Fills its rectangle red, so that the screen shows known pixels.
class RedSquare : public CDisplayObjectInfo {
public:
    void Draw(win::CDC* dc, const DisplayDrawContext*, BYTE) override { dc->FillSolidRect(&DrawRect, RGB(255, 0, 0)); }
};

// Data of a drop as the test gives them.
class GivenData : public win::COleDataObject {
public:
    std::map<UINT, std::string> formats;
    mutable std::vector<UINT> asked;
    BOOL IsDataAvailable(UINT format) const override
    {
        asked.push_back(format);
        return formats.count(format) != 0 ? TRUE : FALSE;
    }
    BOOL GetData(UINT format, std::string& data) const override
    {
        asked.push_back(format);
        const auto found = formats.find(format);
        if (found == formats.end())
            return FALSE;
        data = found->second;
        return TRUE;
    }
};

// A packed 24-bit DIB, every pixel the colour.
std::string SolidDib(int width, int height, COLORREF color)
{
    BITMAPINFOHEADER header;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const int stride = (width * 3 + 3) / 4 * 4;
    header.biSizeImage = DWORD(stride * height);
    std::string dib(reinterpret_cast<const char*>(&header), sizeof header);
    std::string pixels(header.biSizeImage, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[std::size_t(y * stride + x * 3)] = char(GetBValue(color));
            pixels[std::size_t(y * stride + x * 3 + 1)] = char(GetGValue(color));
            pixels[std::size_t(y * stride + x * 3 + 2)] = char(GetRValue(color));
        }
    }
    return dib + pixels;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void PutOnClipboard(UINT format, const std::string& data)
{
    ASSERT_TRUE(win::OpenClipboard());
    ASSERT_TRUE(win::EmptyClipboard());
    ASSERT_TRUE(win::SetClipboardData(format, data));
    ASSERT_TRUE(win::CloseClipboard());
}

class PageViewPictures : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        RegisterDisplayObjectType("ビットマップ", MakeStandIn);
        SetDisplayObjectFactory(CreateDisplayObject);
        dataFolder = zmotest::TestFolder() + "/ZMDATA";
        ASSERT_TRUE(win::CreateFolders(dataFolder));
        app.Settings().DataPath = dataFolder;
        CDisplayObjectPageInfo page;
        auto square = std::make_unique<RedSquare>();
        square->DrawRect = RECT { 20, 20, 120, 120 };
        page.AppendObject(std::move(square));
        Layout().Pages.push_back(std::move(page));
        Layout().SetPageSize(0, SIZE { 600, 400 });
    }
    void TearDown() override
    {
        CRectTracker2::SetTickSource({});
        win::testing::ClearQueuedInput();
        SetDisplayObjectFactory(nullptr);
        RegisterDisplayObjectType("ビットマップ", nullptr);
        app.SetLayoutChangeMode(FALSE);
        app.SetMeasuring(FALSE);
        MainFrameFixture::TearDown();
    }
    CGraphLayout& Layout() { return *app.GetCurrentLayout(); }
    // The objects inserted after the red square.
    std::vector<StandInPicture*> Pictures()
    {
        std::vector<StandInPicture*> pictures;
        for (int i = 0; i < Layout().GetObjectCount(0); ++i) {
            if (auto* picture = dynamic_cast<StandInPicture*>(Layout().GetObject(0, i)))
                pictures.push_back(picture);
        }
        return pictures;
    }
    static RECT RectOf(CDisplayObjectInfo* object)
    {
        RECT rect {};
        object->GetRect(&rect);
        return rect;
    }
    double PixelsPerHundredth()
    {
        win::CClientDC dc(view);
        return double(dc.GetDeviceCaps(HORZRES)) / dc.GetDeviceCaps(HORZSIZE) / 100.0;
    }
    std::string ClipPath(const StandInPicture* picture) { return dataFolder + "/" + picture->file; }
    // One record measured and shown, so that the page's objects are drawn.
    void ShowOneRecord()
    {
        channels.push_back(std::make_unique<CDispChannelInfo>());
        scan = std::make_unique<CGetBuffer>(ScanChannelsOf(channels));
        ASSERT_EQ(0, app.GetDataStore()->Init(0, 1, 0, channels, scan->GetScanRecordSize()));
        app.SetMeasuring(TRUE);
        app.RuntimeFlags().DisplayPrepared = TRUE;
        app.GetCurrentCondition()->StartTime = 1714532401;
        scan->SetTime(1714532401, 0);
        app.GetDataStore()->AppendRecord(*scan);
        frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    }
    DispChannelList channels;
    std::unique_ptr<CGetBuffer> scan;

    std::string dataFolder;
};

} // namespace

TEST(PicturePath, APictureBelowTheDataFolderIsKeptRelativeToItAndAnyOtherAsGiven)
{
    struct Case {
        const char* path;
        const char* dataFolder;
        const char* stored;
    } const cases[] = {
        { "/home/u/ZMDATA/sub/name.ext", "/home/u/ZMDATA", "sub/name.ext" },
        { "/home/u/ZMDATA/a/b/pic.bmp", "/home/u/ZMDATA/", "a/b/pic.bmp" },
        { "/HOME/U/zmdata/sub/name.ext", "/home/u/ZMDATA", "sub/name.ext" }, // without regard to case
        { "/home/u/ZMDATA/name.ext", "/home/u/ZMDATA", "/home/u/ZMDATA/name.ext" }, // the folder itself
        { "/home/u/ZMDATA2/sub/name.ext", "/home/u/ZMDATA", "/home/u/ZMDATA2/sub/name.ext" }, // a sibling
        { "/elsewhere/name.ext", "/home/u/ZMDATA", "/elsewhere/name.ext" },
        { "/home/u/ZMDATA/計測/絵.bmp", "/home/u/ZMDATA", "計測/絵.bmp" },
        { "name.ext", "/home/u/ZMDATA", "name.ext" },
        { "/home/u/ZMDATA/sub/name.ext", "", "/home/u/ZMDATA/sub/name.ext" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, CVexa95View::MakeStoredPicturePath(c.path, c.dataFolder)) << c.path << " in " << c.dataFolder;
}

TEST_F(PageViewPictures, APictureFileBecomesAPictureObjectAttachedWithItsStoredPath)
{
    Open();
    app.SetLayoutChangeMode(TRUE);
    view->InsertBitmapObject("/elsewhere/photo.bmp", nullptr);
    view->ShrinkSteps().push_back(CDisplayObjectPageInfo());
    const RECT given { 40, 50, 140, 90 };
    view->InsertBitmapObject(dataFolder + "/sub/name.ext", &given);

    const auto pictures = Pictures();
    ASSERT_EQ(2u, pictures.size());
    EXPECT_EQ("/elsewhere/photo.bmp", pictures[0]->file);
    ASSERT_FALSE(pictures[1]->attachedWith.empty());
    EXPECT_EQ("sub/name.ext", pictures[1]->attachedWith.back()) << "attached last with the stored path";
    EXPECT_EQ("ビットマップ", pictures[1]->GetTypeName());
    const RECT first = RectOf(pictures[0]);
    EXPECT_EQ(10, first.left);
    EXPECT_EQ(200, first.bottom);
    EXPECT_EQ(140, RectOf(pictures[1]).right);
    EXPECT_EQ(2, Layout().GetCurrentObject(0));
    EXPECT_EQ(2, view->GetChangeCount());
    EXPECT_TRUE(view->ShrinkSteps().empty());
    EXPECT_EQ(2u, Layout().UndoList.size()) << "a snapshot before each";

    app.SetLayoutChangeMode(FALSE);
    view->InsertBitmapObject("/elsewhere/photo.bmp", nullptr);
    EXPECT_EQ(2u, Pictures().size()) << "only in layout-change mode";
}

TEST_F(PageViewPictures, TwoPastesOfOneBitmapMakeTwoBitmapFilesInTheClipFolder)
{
    Open();
    PutOnClipboard(CF_DIB, SolidDib(30, 20, RGB(0, 0, 255)));
    view->PasteFromClipboard(nullptr);
    EXPECT_TRUE(Pictures().empty()) << "outside the mode";
    EXPECT_FALSE(win::FolderExists(dataFolder + "/Clip"));

    app.SetLayoutChangeMode(TRUE);
    view->PasteFromClipboard(nullptr);
    const POINT at { 100, 120 };
    view->PasteFromClipboard(&at);
    const auto pictures = Pictures();
    ASSERT_EQ(2u, pictures.size());
    EXPECT_NE(pictures[0]->file, pictures[1]->file);
    for (const StandInPicture* picture : pictures) {
        EXPECT_EQ(0u, picture->file.rfind("Clip/$Bmp", 0)) << picture->file;
        EXPECT_EQ(".bmp", picture->file.substr(picture->file.size() - 4));
        win::GlobalMemory dib = ReadDibFile(ClipPath(picture));
        ASSERT_FALSE(dib.IsNull()) << picture->file;
        EXPECT_EQ(30u, DibWidth(dib.Data()));
    }
    EXPECT_EQ((RECT { 50, 50, 80, 70 }).right, RectOf(pictures[0]).right);
    EXPECT_EQ(70, RectOf(pictures[0]).bottom);
    EXPECT_EQ(100, RectOf(pictures[1]).left);
    EXPECT_EQ(140, RectOf(pictures[1]).bottom);

    PutOnClipboard(CF_TEXT, "text only");
    view->PasteFromClipboard(nullptr);
    EXPECT_EQ(2u, Pictures().size());

    app.Settings().DataPath.clear();
    PutOnClipboard(CF_DIB, SolidDib(30, 20, RGB(0, 0, 255)));
    view->PasteFromClipboard(nullptr);
    EXPECT_EQ(2u, Pictures().size()) << "no file, no object";
}

TEST_F(PageViewPictures, AnEnhancedMetafileIsKeptAsItIsAndSizedByTheScreensHorizontalFactor)
{
    Open();
    app.SetLayoutChangeMode(TRUE);
    const win::MetaFileDevice device { SIZE { 1000, 800 }, SIZE { 250, 200 } };
    const std::string emf = win::MakeEnhMetaFileFromPicture(METAFILEPICT { MM_ANISOTROPIC, 10000, 5000 }, "", device);
    PutOnClipboard(CF_DIB, SolidDib(4, 4, RGB(0, 0, 0)));
    ASSERT_TRUE(win::OpenClipboard());
    ASSERT_TRUE(win::SetClipboardData(CF_ENHMETAFILE, emf));
    ASSERT_TRUE(win::CloseClipboard());

    view->PasteFromClipboard(nullptr);
    const auto pictures = Pictures();
    ASSERT_EQ(1u, pictures.size()) << "the metafile before the bitmap";
    EXPECT_EQ(0u, pictures[0]->file.rfind("Clip/$Meta", 0)) << pictures[0]->file;
    EXPECT_EQ(emf, FileBytes(ClipPath(pictures[0])));
    const double factor = PixelsPerHundredth();
    const RECT rect = RectOf(pictures[0]);
    EXPECT_EQ(50, rect.left);
    EXPECT_EQ(LONG(10000 * factor), rect.right - rect.left);
    EXPECT_EQ(LONG(5000 * factor), rect.bottom - rect.top) << "the horizontal factor for both";
}

TEST_F(PageViewPictures, AMetafilePictureBecomesAnEnhancedMetafileWithItsFrameAndAnObjectOfItsSize)
{
    Open();
    app.SetLayoutChangeMode(TRUE);
    const POINT corner { 5, 6 };
    const std::string wmf("\x01\x00\x09\x00\x00\x03\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18);
    PutOnClipboard(CF_METAFILEPICT, win::MakeMetaFilePict(METAFILEPICT { MM_ANISOTROPIC, 4000, 3000 }, wmf));
    view->PasteFromClipboard(&corner);
    PutOnClipboard(CF_METAFILEPICT, win::MakeMetaFilePict(METAFILEPICT { MM_TEXT, 320, 240 }, wmf));
    view->PasteFromClipboard(&corner);

    const auto pictures = Pictures();
    ASSERT_EQ(2u, pictures.size());
    const std::string emf = FileBytes(ClipPath(pictures[0]));
    ENHMETAHEADER header;
    ASSERT_TRUE(win::GetEnhMetaFileHeader(emf, header)) << pictures[0]->file;
    EXPECT_EQ(4000, header.rclFrame.right);
    EXPECT_EQ(3000, header.rclFrame.bottom);
    EXPECT_NE(std::string::npos, emf.find(wmf)) << "the metafile embedded";
    const double factor = PixelsPerHundredth();
    const RECT scaled = RectOf(pictures[0]);
    EXPECT_EQ(5 + LONG(4000 * factor), scaled.right);
    EXPECT_EQ(6 + LONG(3000 * factor), scaled.bottom);
    const RECT pixels = RectOf(pictures[1]);
    EXPECT_EQ(325, pixels.right) << "MM_TEXT extents are pixels";
    EXPECT_EQ(246, pixels.bottom);
}

TEST_F(PageViewPictures, CopyingWithoutAMarkedAreaLeavesTheClipboardAndWithOneTakesTheAreasPixels)
{
    Open();
    ShowOneRecord();
    PutOnClipboard(CF_TEXT, "kept");
    view->CopyMarkedScreenArea();
    std::string text;
    ASSERT_TRUE(win::GetClipboardData(CF_TEXT, text));
    EXPECT_EQ("kept", text);
    EXPECT_FALSE(win::IsClipboardFormatAvailable(CF_BITMAP));

    view->InvalidateRect(nullptr, TRUE);
    win::testing::PumpMessages(30);
    const win::Image& screen = view->GetPaintImage();
    const COLORREF background = screen.GetPixel(10, 10);
    ASSERT_EQ(RGB(255, 0, 0), screen.GetPixel(30, 30)) << "the page is shown";

    DWORD now = 1000;
    CRectTracker2::SetTickSource([&now] { return now; });
    win::testing::QueueMouse(*view, WM_MOUSEMOVE, 100, 90, MK_LBUTTON);
    win::testing::QueueAction([&now] { now += 300; });
    win::testing::QueueMouse(*view, WM_LBUTTONUP, 100, 90);
    win::MSG press;
    press.hwnd = view->GetSafeHwnd();
    press.message = WM_LBUTTONDOWN;
    press.wParam = MK_LBUTTON;
    press.lParam = MAKELPARAM(10u, 10u);
    view->PreTranslateMessage(&press);
    ASSERT_EQ(90, view->GetMarkedArea().right - view->GetMarkedArea().left);
    ASSERT_NE(background, view->GetPaintImage().GetPixel(10, 10)) << "the focus rectangle shows";

    view->SendMessage(WM_COMMAND, CVexa95View::kCopyCommand, 0);
    EXPECT_EQ(background, view->GetPaintImage().GetPixel(10, 10)) << "the focus rectangle drawn away";
    EXPECT_EQ(0, view->GetMarkedArea().right);
    win::CBitmap copied;
    ASSERT_TRUE(win::GetClipboardData(CF_BITMAP, copied));
    EXPECT_EQ(90, copied.GetWidth());
    EXPECT_EQ(80, copied.GetHeight());
    EXPECT_EQ(background, copied.GetPixel(0, 0)) << "no focus rectangle in the copy";
    EXPECT_EQ(background, copied.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), copied.GetPixel(10, 10));
    EXPECT_EQ(RGB(255, 0, 0), copied.GetPixel(89, 79));
    EXPECT_FALSE(win::IsClipboardFormatAvailable(CF_TEXT)) << "emptied for the picture";
}

TEST_F(PageViewPictures, DragsGetNoEffectOutsideTheModeAndInItTheKeysChooseLinkCopyOrMove)
{
    Open();
    const std::vector<DraggedFormat> dib { { CF_DIB, SolidDib(8, 6, RGB(0, 255, 0)) } };
    EXPECT_EQ(DWORD(DROPEFFECT_NONE), win::testing::DragDataOver(*view, dib, 30, 40).overEffect);
    EXPECT_FALSE(win::testing::DropData(*view, dib, 30, 40).dropped);

    app.SetLayoutChangeMode(TRUE);
    struct Case {
        DWORD keys;
        DWORD effect;
    } const cases[] = {
        { 0, DROPEFFECT_MOVE },
        { MK_CONTROL, DROPEFFECT_COPY },
        { MK_SHIFT, DROPEFFECT_MOVE },
        { MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.effect, win::testing::DragDataOver(*view, dib, 30, 40, c.keys).overEffect) << c.keys;
    EXPECT_TRUE(Pictures().empty()) << "dragging inserts nothing";
}

TEST_F(PageViewPictures, ADropInTheModeInsertsThePictureAtThePointAndAnyOtherDropIsAcceptedAndIgnored)
{
    Open();
    app.SetLayoutChangeMode(TRUE);
    const auto outcome = win::testing::DropData(
        *view, { { CF_TEXT, "label" }, { CF_DIB, SolidDib(8, 6, RGB(0, 255, 0)) } }, 30, 40, MK_CONTROL);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(DWORD(DROPEFFECT_COPY), outcome.dropEffect);
    auto pictures = Pictures();
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ(0u, pictures[0]->file.rfind("Clip/$Bmp", 0)) << "stored below the data folder: " << pictures[0]->file;
    EXPECT_TRUE(win::FileExists(ClipPath(pictures[0])));
    const RECT rect = RectOf(pictures[0]);
    EXPECT_EQ(30, rect.left);
    EXPECT_EQ(40, rect.top);
    EXPECT_EQ(38, rect.right);
    EXPECT_EQ(46, rect.bottom);

    GivenData text;
    text.formats[CF_TEXT] = "only text";
    EXPECT_TRUE(view->OnDrop(&text, DROPEFFECT_MOVE, POINT { 1, 1 }));
    ASSERT_EQ(5u, text.asked.size());
    EXPECT_EQ((std::vector<UINT> { CF_ENHMETAFILE, CF_METAFILEPICT, CF_DIB, CGraphLayout::ObjectsClipboardFormat() }),
        std::vector<UINT>(text.asked.begin(), text.asked.begin() + 4));
    EXPECT_EQ(CF_TEXT, text.asked.back()) << "read and ignored";
    EXPECT_EQ(1u, Pictures().size());

    // Objects copied from a page drop as copies moved to the point.
    const int last = Layout().GetObjectCount(0) - 1;
    Layout().SelectObjects(0, 1, &last, FALSE);
    Layout().SetCurrentObject(0, last);
    Layout().CopyObjectsToClipboard();
    GivenData objects;
    ASSERT_TRUE(win::OpenClipboard());
    ASSERT_TRUE(win::GetClipboardData(CGraphLayout::ObjectsClipboardFormat(), objects.formats[CGraphLayout::ObjectsClipboardFormat()]));
    ASSERT_TRUE(win::CloseClipboard());
    EXPECT_TRUE(view->OnDrop(&objects, DROPEFFECT_COPY, POINT { 5, 5 }));
    pictures = Pictures();
    ASSERT_EQ(2u, pictures.size());
    EXPECT_EQ(5, RectOf(pictures[1]).left - RectOf(pictures[0]).left);

    app.SetLayoutChangeMode(FALSE);
    GivenData picture;
    picture.formats[CF_DIB] = SolidDib(2, 2, 0);
    EXPECT_TRUE(view->OnDrop(&picture, DROPEFFECT_MOVE, POINT { 1, 1 }));
    EXPECT_TRUE(picture.asked.empty());
    EXPECT_EQ(2u, Pictures().size());
}
