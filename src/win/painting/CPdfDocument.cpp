/*
 * Turns a drawing context into a PDF writer. StartDoc creates the writer and attaches it as the
 * paint device, StartPage and EndPage bracket the pages, and EndDoc or AbortDoc detaches the
 * device and drops the writer. An existing writer is what marks the document as open.
 */
#include "win/painting/CPdfDocument.h"

#include "win/kernel/QtApplication_p.h"
#include "win/painting/PaintAccess_p.h"
#include "win/painting/TextRecording_p.h"
#include "win/text/Cp932.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace win {

// The toolkit's writer, named apart so that the header needs no toolkit class.
struct CPdfDocument::Writer : QPdfWriter {
    using QPdfWriter::QPdfWriter;
};

CPdfDocument::CPdfDocument() = default;

CPdfDocument::~CPdfDocument()
{
    // The writer is a member and dies before the CDC base, so the device must be detached here.
    if (IsOpen())
        EndDoc();
}

void CPdfDocument::SetPage(double widthMillimetres, double heightMillimetres, int dotsPerInch)
{
    // Sizes that are not positive keep the earlier values. StartDoc reads them, so a change during
    // an open document waits for the next one.
    if (widthMillimetres > 0 && heightMillimetres > 0) {
        m_widthMillimetres = widthMillimetres;
        m_heightMillimetres = heightMillimetres;
    }
    if (dotsPerInch > 0)
        m_dotsPerInch = dotsPerInch;
}

bool CPdfDocument::IsOpen() const
{
    return m_writer != nullptr;
}

int CPdfDocument::StartDoc(const std::string& path, const std::string& title)
{
    if (IsOpen() || path.empty())
        return SP_ERROR;
    EnsureQtApplication();
    m_path = path;
    m_writer = std::make_unique<Writer>(QString::fromUtf8(Cp932ToUtf8(path)));
    m_writer->setResolution(m_dotsPerInch);
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QSizeF(m_widthMillimetres, m_heightMillimetres), QPageSize::Millimeter),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_writer->setTitle(QString::fromUtf8(Cp932ToUtf8(title)));
    m_writer->setCreator(QStringLiteral("Zelmora"));
    // Painting begins on the first page at once, so that a file that cannot be written fails here.
    if (!PaintAccess::AttachPaintDevice(*this, m_writer.get(), m_writer->width(), m_writer->height(), m_dotsPerInch)) {
        // Without this reset the failed document would still count as open and block another
        // StartDoc.
        m_writer.reset();
        return SP_ERROR;
    }
    m_pages = 0;
    m_pageOpen = false;
    if (recording::Active())
        recording::PageStarted(*this, 0);
    return 1;
}

int CPdfDocument::StartPage()
{
    if (!IsOpen() || m_pageOpen)
        return SP_ERROR;
    // The first page exists since StartDoc began painting, so three calls of StartPage make two
    // new pages.
    if (m_pages > 0 && !m_writer->newPage())
        return SP_ERROR;
    ++m_pages;
    m_pageOpen = true;
    if (recording::Active())
        recording::PageStarted(*this, m_pages);
    return 1;
}

int CPdfDocument::EndPage()
{
    if (!IsOpen() || !m_pageOpen)
        return SP_ERROR;
    m_pageOpen = false;
    return 1;
}

int CPdfDocument::EndDoc()
{
    if (!IsOpen())
        return SP_ERROR;
    // The context must let go of the device before the writer is destroyed.
    PaintAccess::DetachPaintDevice(*this);
    m_writer.reset();
    m_pageOpen = false;
    return 1;
}

int CPdfDocument::AbortDoc()
{
    if (!IsOpen())
        return SP_ERROR;
    PaintAccess::DetachPaintDevice(*this);
    m_writer.reset();
    m_pageOpen = false;
    // The file is removed after the writer is gone, which has finished with it by then.
    QFile::remove(QString::fromUtf8(Cp932ToUtf8(m_path)));
    return 1;
}

} // namespace win
