/*
 * Draws and measures CP932 text for a device context on top of QPainter. The public calls turn the
 * bytes into a QString, resolve the selected font at device scale and measure in device units;
 * sizes handed back to the caller are divided by the axis scale to become logical again. DrawText
 * first breaks its text into lines and then paints one cell per line, while ExtTextOut adds a fill
 * and a clip around TextOut. TextOut either paints or, while a path is being recorded, adds glyph
 * outlines to that path. Measuring needs no painter, so extents, metrics and DT_CALCRECT don't ask
 * for one.
 */
#include "win/painting/CDC.h"

#include "win/painting/CDCImpl_p.h"
#include "win/painting/FontAccess_p.h"
#include "win/painting/TextRecording_p.h"
#include "win/text/Cp932.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTransform>

namespace win {
namespace {

// Byte counts from callers apply to the CP932 string only; after this conversion sizes and indexes
// count UTF-16 units.
QString ToQString(const std::string& cp932)
{
    return QString::fromUtf8(Cp932ToUtf8(cp932));
}

// Prefix characters: "&x" shows x, "&&" shows "&".
QString WithoutPrefixes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the mark and appending whatever follows handles both "&x" and "&&", since the
        // second "&" is not examined again. A lone "&" at the very end has nothing to follow it
        // and is dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out.append(text[i]);
    }
    return out;
}

QString ExpandTabs(const QString& text)
{
    QString out;
    for (QChar c : text) {
        // Pads to the next multiple of eight characters: after "ab" a tab adds 6 blanks, and at a
        // multiple of eight it adds a full 8.
        if (c == u'\t')
            out.append(QString(8 - out.size() % 8, u' '));
        else
            out.append(c);
    }
    return out;
}

// The longest prefix of text that fits the width (at least one character).
qsizetype FittingLength(const QFontMetricsF& metrics, const QString& text, double width)
{
    qsizetype low = 1;
    qsizetype high = text.size();
    while (low < high) {
        // Binary search in which low is the best length known so far. The middle is rounded up
        // because with low 1 and high 2 a rounded-down middle would stay at 1 and the loop would
        // never end.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // Never cuts between the halves of a surrogate pair; the second half is taken along even if
    // the result is then wider than the line.
    if (low < text.size() && text[low - 1].isHighSurrogate())
        ++low;
    return low;
}

// Breaks a paragraph at blanks where it can, between characters where a word is wider than the line.
void BreakParagraph(const QFontMetricsF& metrics, QString paragraph, double width, QStringList& lines)
{
    while (metrics.horizontalAdvance(paragraph) > width && paragraph.size() > 1) {
        qsizetype cut = FittingLength(metrics, paragraph, width);
        // The cut can reach the end although the paragraph is too wide, when a surrogate pair was
        // kept whole. The rest then becomes the last line.
        if (cut >= paragraph.size())
            break;
        // Looks one character past the cut, so a blank directly after the last fitting word
        // counts: for "abc def" with a cut of 3 the blank at index 3 is found and "abc" stays
        // whole. A blank at index 0 is ignored, as it would give an empty line.
        const qsizetype blank = paragraph.left(cut + 1).lastIndexOf(u' ');
        if (blank > 0)
            cut = blank;
        lines.append(paragraph.left(cut));
        qsizetype next = cut;
        // Blanks at the break belong to neither line, so the next one starts with a visible
        // character.
        while (next < paragraph.size() && paragraph[next] == u' ')
            ++next;
        paragraph = paragraph.mid(next);
    }
    lines.append(paragraph);
}

QStringList LayOutLines(const QFontMetricsF& metrics, QString text, UINT format, double width)
{
    if (!(format & DT_NOPREFIX))
        text = WithoutPrefixes(text);
    if (format & DT_EXPANDTABS)
        text = ExpandTabs(text);
    QStringList lines;
    if (format & DT_SINGLELINE) {
        text.remove(u'\r');
        text.remove(u'\n');
        lines.append(text);
    } else {
        // Pairs are reduced first; otherwise the "\r" and "\n" of one break would each start a new
        // line. Empty parts are kept by split, so "a\r\n\r\nb" gives three lines and empty text
        // gives one empty line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        for (const QString& paragraph : text.split(u'\n')) {
            if (format & DT_WORDBREAK)
                BreakParagraph(metrics, paragraph, width, lines);
            else
                lines.append(paragraph);
        }
    }
    // Shortening happens during layout, so DT_CALCRECT also measures the lines with their
    // ellipsis.
    if (format & DT_END_ELLIPSIS)
        for (QString& line : lines)
            if (metrics.horizontalAdvance(line) > width)
                line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

} // namespace

QFont CDC::Impl::DeviceFont() const
{
    return FontAccess::Resolve(s.font->GetDescription(), LengthScale());
}

// Fractions are dropped from ascent and descent before they are added, so height is exactly their
// sum: 12.8 and 3.7 give 12 + 3 = 15.
CDC::Impl::FontMetrics CDC::Impl::MetricsOf(const QFont& font)
{
    double ascent = 0;
    double descent = 0;
    FontAccess::CellMetrics(font, ascent, descent);
    FontMetrics m;
    m.ascent = static_cast<int>(ascent);
    m.descent = static_cast<int>(descent);
    m.height = m.ascent + m.descent;
    return m;
}

// The origin is the top left corner of the cell, whereas QPainter places text by its baseline,
// hence the added ascent. The background must be filled before the glyphs or it would cover them.
void CDC::Impl::DrawTextCell(QPainter* p, const QString& text, QPointF origin, double width, const FontMetrics& m)
{
    if (s.bkMode == OPAQUE)
        p->fillRect(QRectF(origin.x(), origin.y(), width, m.height), ToQColor(s.bkColor));
    p->setPen(ToQColor(s.textColor));
    p->drawText(QPointF(origin.x(), origin.y() + m.ascent), text);
}

// Returns null when there is no painter, so callers must check before drawing.
QPainter* CDC::Impl::TextPainter(const QFont& font)
{
    QPainter* p = Painter();
    if (p != nullptr) {
        p->setFont(font);
        p->setBrush(Qt::NoBrush);
    }
    return p;
}

// ---- text

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    if (text == nullptr || count < 0)
        return FALSE;
    return TextOut(x, y, std::string(text, static_cast<std::size_t>(count)));
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    Impl& d = *m_impl;
    const QFont font = d.DeviceFont();
    // Recording a path needs no painter, so a null p is a failure only outside path recording.
    QPainter* p = d.RecordsPath() ? nullptr : d.TextPainter(font);
    if (p == nullptr && !d.RecordsPath())
        return FALSE;
    const QFontMetricsF metrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const QString qtext = ToQString(text);
    const double width = metrics.horizontalAdvance(qtext);
    const UINT align = d.s.textAlign;
    // With TA_UPDATECP the current position replaces the x and y arguments.
    const POINT reference = (align & TA_UPDATECP) ? d.s.position : POINT { x, y };
    if (recording::Active())
        recording::TextDrawn(*this, text, reference.x, reference.y, nullptr, align);
    double dx = 0;
    // TA_CENTER contains the TA_RIGHT bit, so the full mask has to be compared first, or centred
    // text would be taken as right-aligned. TA_BASELINE and TA_BOTTOM below overlap in the same
    // way. A centred width of 41 gives dx = -20.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -std::floor(width / 2);
    else if (align & TA_RIGHT)
        dx = -width;
    double dy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -m.ascent;
    else if (align & TA_BOTTOM)
        dy = -m.height;
    // lfEscapement is in tenths of a degree, counterclockwise, so 900 means 90 degrees. QPainter
    // turns clockwise for positive angles, which is why the angle is negated below.
    const double angle = d.s.font->GetDescription().lfEscapement / 10.0;
    if (d.RecordsPath()) {
        QPainterPath glyphs;
        // Uses the same baseline point as DrawTextCell, so outlines land where painted text would;
        // no background is added.
        glyphs.addText(QPointF(std::round(dx), dy + m.ascent), font, qtext);
        QTransform place;
        place.translate(d.MapF(reference.x, reference.y).x(), d.MapF(reference.x, reference.y).y());
        place.rotate(-angle);
        d.AddToPath(place.map(glyphs));
        return TRUE;
    }
    p->save();
    // The reference point becomes the origin before rotating, so the text turns around that point
    // and the alignment offsets turn with it.
    p->translate(d.MapF(reference.x, reference.y));
    if (angle != 0)
        p->rotate(-angle);
    d.DrawTextCell(p, qtext, QPointF(std::round(dx), dy), width, m);
    p->restore();
    // The width is in device units and the position is logical: a width of 30 at scale 2 moves the
    // position by 15.
    if ((align & TA_UPDATECP) && (align & TA_CENTER) == TA_LEFT)
        d.s.position.x += static_cast<LONG>(std::lround(width / std::fabs(d.ScaleX())));
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text)
{
    Impl& d = *m_impl;
    if (!d.HasSurface())
        return FALSE;
    if (rect == nullptr)
        return TextOut(x, y, text);
    const QRect area = d.MapRect(rect->left, rect->top, rect->right, rect->bottom);
    // The fill comes before the test for empty text, so an empty string with ETO_OPAQUE still
    // paints the rectangle.
    if (options & ETO_OPAQUE)
        d.FillSolidDevice(area, d.s.bkColor);
    if (text.empty())
        return TRUE;
    if (!(options & ETO_CLIPPED))
        return TextOut(x, y, text);
    // Saving and restoring confines the narrowed clip to this text. The result is held so that
    // RestoreDC also runs when TextOut fails.
    const int saved = SaveDC();
    IntersectClipRect(rect);
    const BOOL result = TextOut(x, y, text);
    RestoreDC(saved);
    return result;
}

int CDC::DrawText(const char* text, int count, RECT* rect, UINT format)
{
    if (text == nullptr)
        return 0;
    // A negative count means the text ends at its terminating zero; otherwise exactly count bytes
    // are taken.
    return DrawText(count < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(count)), rect, format);
}

int CDC::DrawText(const std::string& text, RECT* rect, UINT format)
{
    Impl& d = *m_impl;
    if (rect == nullptr)
        return 0;
    const QFont font = d.DeviceFont();
    const QFontMetricsF metrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const QRect area = d.MapRect(rect->left, rect->top, rect->right, rect->bottom);
    const QStringList lines = LayOutLines(metrics, ToQString(text), format, area.width());
    const int total = m.height * static_cast<int>(lines.size());
    const double scaleY = std::fabs(d.ScaleY());
    int top = area.top();
    const bool single = (format & DT_SINGLELINE) != 0;
    if (single && (format & DT_BOTTOM))
        top = area.top() + area.height() - m.height;
    else if (single && (format & DT_VCENTER))
        top = area.top() + (area.height() - m.height) / 2;
    // For bottom or centred single lines the result is the distance from the top of the rectangle
    // to the bottom of the text: with an area of 40 and a line of 16, centring gives 12 + 16 = 28.
    const int result = single && (format & (DT_BOTTOM | DT_VCENTER)) ? top - area.top() + m.height : total;
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Rounded up so the rectangle is not narrower than the widest line: 30.5 at scale 2
        // becomes 16. Left and top stay as given, and with a negative y scale bottom ends up below
        // top in value.
        rect->right = rect->left + static_cast<LONG>(std::ceil(widest / std::fabs(d.ScaleX())));
        rect->bottom = rect->top + static_cast<LONG>(std::lround(total / scaleY)) * (d.ScaleY() < 0 ? -1 : 1);
        return static_cast<int>(std::lround(total / scaleY));
    }
    QPainter* p = d.TextPainter(font);
    if (p == nullptr)
        return 0;
    if (recording::Active())
        recording::TextDrawn(*this, text, rect->left, rect->top, rect, format);
    p->save();
    // A clip already set is narrowed rather than replaced, so the text stays inside both.
    if (!(format & DT_NOCLIP))
        p->setClipRect(area, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double width = metrics.horizontalAdvance(lines[i]);
        double x = area.left();
        // A line wider than the area gets a negative offset and overhangs on both sides: 121 in
        // 100 starts 11 to the left.
        if (format & DT_CENTER)
            x = area.left() + std::floor((area.width() - width) / 2);
        else if (format & DT_RIGHT)
            x = area.left() + area.width() - width;
        d.DrawTextCell(p, lines[i], QPointF(std::round(x), top + m.height * static_cast<int>(i)), width, m);
    }
    p->restore();
    return static_cast<int>(std::lround(result / scaleY));
}

SIZE CDC::GetTextExtent(const char* text, int count) const
{
    if (text == nullptr || count < 0)
        return SIZE {};
    return GetTextExtent(std::string(text, static_cast<std::size_t>(count)));
}

// Measures the text as one line: prefixes, tabs and line breaks get no treatment here, and empty
// text still has the height of a line.
SIZE CDC::GetTextExtent(const std::string& text) const
{
    const QFont font = m_impl->DeviceFont();
    const QFontMetricsF metrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const double width = metrics.horizontalAdvance(ToQString(text));
    return SIZE { static_cast<LONG>(std::lround(width / std::fabs(m_impl->ScaleX()))),
        static_cast<LONG>(std::lround(m.height / std::fabs(m_impl->ScaleY()))) };
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (metrics == nullptr)
        return FALSE;
    const QFont font = m_impl->DeviceFont();
    const QFontMetricsF qmetrics(font);
    const Impl::FontMetrics m = Impl::MetricsOf(font);
    const double scale = std::fabs(m_impl->ScaleY());
    auto logical = [scale](double device) { return static_cast<LONG>(std::lround(device / scale)); };
    const LOGFONT& description = m_impl->s.font->GetDescription();
    *metrics = TEXTMETRIC();
    metrics->tmHeight = logical(m.height);
    metrics->tmAscent = logical(m.ascent);
    metrics->tmDescent = logical(m.descent);
    // The part of the cell height beyond the font's pixel size, for example 16 - 13 = 3 at scale
    // 1, and not below zero.
    metrics->tmInternalLeading = std::max<LONG>(0, logical(m.height - font.pixelSize()));
    metrics->tmExternalLeading = std::max<LONG>(0, logical(qmetrics.leading()));
    metrics->tmAveCharWidth = logical(qmetrics.averageCharWidth());
    metrics->tmMaxCharWidth = logical(qmetrics.maxWidth());
    metrics->tmWeight = description.lfWeight == 0 ? FW_NORMAL : description.lfWeight;
    metrics->tmItalic = description.lfItalic;
    metrics->tmUnderlined = description.lfUnderline;
    metrics->tmStruckOut = description.lfStrikeOut;
    const bool fixed = QFontInfo(font).fixedPitch() || (description.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts, so a fixed font
    // contributes 0.
    metrics->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE);
    metrics->tmCharSet = SHIFTJIS_CHARSET;
    return TRUE;
}

} // namespace win
