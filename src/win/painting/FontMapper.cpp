/*
 * Turns a logical font description into a Qt font, choosing an installed family for its face name
 * and converting its logical height and width to pixels and stretch. The free helpers judge face
 * names and measure families; a single process-wide cache holds the faces, height ratios and
 * finished fonts found so far. A request goes from the face name to a family, then to a pixel size
 * that depends on that family's ratio, and last to a stretch measured on the sized font. One
 * non-recursive mutex guards all the maps, so the order in which the cache's methods take it
 * matters.
 */
#include "win/painting/FontMapper.h"

#include "win/kernel/QtApplication_p.h"
#include "win/painting/FontAccess_p.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace win {
namespace {

constexpr int kDefaultCharacterHeight = 12;
constexpr std::size_t kCacheLimit = 1024;

const char* const kGothic = "IPAGothic";
const char* const kPGothic = "IPAPGothic";
const char* const kMincho = "IPAMincho";
const char* const kPMincho = "IPAPMincho";
// Share of the em above the baseline in the cell given to the IPA faces. At 16 pixels 13.76 rounds
// to an ascent of 14, which leaves 2 for the descent.
constexpr double kStandInAscent = 0.86;

// Compares the exact spelling. That is enough for mapped fonts, since any accepted spelling of
// these faces has already been replaced by one of the four constants.
bool IsStandIn(const QString& family)
{
    return family == QLatin1String(kGothic) || family == QLatin1String(kPGothic) || family == QLatin1String(kMincho)
        || family == QLatin1String(kPMincho);
}

// Full-width Latin folded to ASCII, spaces dropped, lower case.
QString NormalisedFace(const QString& face)
{
    // For example "ＭＳ Ｐゴシック" becomes "mspゴシック": U+FF2D less 0xFEE0 is U+004D, "M", which is then
    // lowered. The full-width space U+3000 lies outside the folded range, so it is dropped by its
    // own test along with the ASCII space.
    QString out;
    for (QChar c : face) {
        char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            u = static_cast<char16_t>(u - 0xFEE0);
        if (u == 0x3000 || u == ' ')
            continue;
        out.append(QChar(u).toLower());
    }
    return out;
}

const char* KnownFace(const QString& normalised)
{
    // Keys must be in the form NormalisedFace produces, without spaces, full-width Latin or
    // capitals; any other key would never match.
    static const std::unordered_map<std::u16string, const char*> table = {
        { u"msゴシック", kGothic },
        { u"msgothic", kGothic },
        { u"mspゴシック", kPGothic },
        { u"mspgothic", kPGothic },
        { u"msuigothic", kPGothic },
        { u"ms明朝", kMincho },
        { u"msmincho", kMincho },
        { u"msp明朝", kPMincho },
        { u"mspmincho", kPMincho },
        { u"ipaゴシック", kGothic },
        { u"ipagothic", kGothic },
        { u"ipapゴシック", kPGothic },
        { u"ipapgothic", kPGothic },
        { u"ipa明朝", kMincho },
        { u"ipamincho", kMincho },
        { u"ipap明朝", kPMincho },
        { u"ipapmincho", kPMincho },
    };
    const auto found = table.find(normalised.toStdU16String());
    return found == table.end() ? nullptr : found->second;
}

// The "sans" test is needed because "sansserif" contains "serif". Hints are matched without
// spaces, as the name is normalised: "Times New Roman" arrives as "timesnewroman".
bool LooksSerif(const QString& normalised)
{
    for (const char16_t* hint : { u"明朝", u"mincho", u"serif", u"times", u"roman", u"century" })
        if (normalised.contains(QString::fromStdU16String(hint)) && !normalised.contains(u"sans"))
            return true;
    return false;
}

bool LooksFixed(const QString& normalised)
{
    for (const char16_t* hint : { u"courier", u"mono", u"fixed", u"terminal", u"console", u"fixedsys" })
        if (normalised.contains(QString::fromStdU16String(hint)))
            return true;
    return false;
}

// The font configuration's generic names stand for other families; the platform lists no such names.
bool IsGenericAlias(const QString& family)
{
    // The whole name must match, whatever its case, so a real family such as "DejaVu Sans Mono"
    // stays in the list.
    for (const char* alias : { "Monospace", "Sans Serif", "Serif", "Sans", "Mono", "System-ui" })
        if (family.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Fixed pitch as the platform counts it: the Japanese faces of full- and
// half-width cells are fixed although their font files call them dual-width.
bool HasFixedLatinAdvance(const QString& family)
{
    // A narrow letter, a wide one and the full stop must advance equally. Measuring at 100 pixels
    // keeps small differences in width visible that a small size could round away.
    QFont probe(family);
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe);
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'))
        && metrics.horizontalAdvance(QLatin1Char('W')) == metrics.horizontalAdvance(QLatin1Char('.'));
}

class Cache {
public:
    static Cache& Instance()
    {
        static Cache cache;
        return cache;
    }

    std::string MapFace(const std::string& cp932Face, bool fixedPitch)
    {
        // The lock is held through Lookup, which also protects the family set that Installed
        // fills. Callers must not hold the mutex already.
        std::lock_guard lock(m_mutex);
        // Pitch belongs to the key because an unknown face maps to a different family when fixed
        // pitch is asked for.
        const std::string key = cp932Face + (fixedPitch ? "\1" : "\0");
        const auto found = m_faces.find(key);
        if (found != m_faces.end())
            return found->second;
        return m_faces.emplace(key, Lookup(cp932Face, fixedPitch)).first->second;
    }

    QFont Resolve(const LOGFONT& font, double scale)
    {
        const std::string key = Key(font, scale);
        {
            // The lock covers only the search. MapFace and CharacterPerCellHeight below lock the
            // same mutex themselves, so holding it here would deadlock.
            std::lock_guard lock(m_mutex);
            const auto found = m_fonts.find(key);
            if (found != m_fonts.end())
                return found->second;
        }
        // The low two bits hold the pitch; default and variable pitch both count as not fixed.
        const bool fixed = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH;
        const std::string family = MapFace(font.lfFaceName, fixed);
        QFont qfont(QString::fromUtf8(family));
        // A negative height is the character height, a positive one the height of the whole cell.
        // Zero becomes -12, hence 12 pixels at scale 1.
        const double height = font.lfHeight == 0 ? -kDefaultCharacterHeight : font.lfHeight;
        const double scaled = std::fabs(height) * scale;
        // With a family whose ratio is 0.8, a height of 20 gives 16 pixels and a height of -20
        // gives 20. The size is then rounded and kept at 1 or more, since Qt refuses a pixel size
        // of zero.
        double pixels = height < 0 ? scaled : scaled * CharacterPerCellHeight(family);
        qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
        qfont.setWeight(
            static_cast<QFont::Weight>(std::clamp<int>(font.lfWeight == 0 ? FW_NORMAL : font.lfWeight, 1, 1000)));
        qfont.setItalic(font.lfItalic != 0);
        qfont.setUnderline(font.lfUnderline != 0);
        qfont.setStrikeOut(font.lfStrikeOut != 0);
        qfont.setFixedPitch(fixed);
        qfont.setKerning(false);
        if (font.lfQuality == 3)
            qfont.setStyleStrategy(QFont::NoAntialias);
        // The width can only be turned into a stretch once size, weight and slant are set, as they
        // affect the measured average. A width of 8 at scale 1 against an average of 10 gives 80
        // percent. A width of zero or less keeps the natural proportions.
        if (font.lfWidth > 0) {
            const double average = QFontMetricsF(qfont).averageCharWidth();
            if (average > 0)
                qfont.setStretch(
                    std::clamp(static_cast<int>(std::lround(100.0 * font.lfWidth * scale / average)), 1, 4000));
        }
        std::lock_guard lock(m_mutex);
        // At the limit the whole map is emptied rather than single entries. Fonts are returned by
        // value, so those already handed out are unaffected. If another thread stored the same key
        // meanwhile, emplace keeps that entry and returns it.
        if (m_fonts.size() >= kCacheLimit)
            m_fonts.clear();
        return m_fonts.emplace(key, qfont).first->second;
    }

private:
    static std::string Key(const LOGFONT& font, double scale)
    {
        // The key joins the bytes of the fields before the face name, the name up to its
        // terminator, and the scale. Stopping at the terminator keeps leftover bytes behind the
        // name from splitting equal fonts into several entries.
        std::string key(reinterpret_cast<const char*>(&font), offsetof(LOGFONT, lfFaceName));
        key.append(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
        key.append(reinterpret_cast<const char*>(&scale), sizeof scale);
        return key;
    }

    // Character height over cell height of a family, measured once.
    double CharacterPerCellHeight(const std::string& family)
    {
        if (IsStandIn(QString::fromUtf8(family)))
            return 1.0;
        {
            std::lock_guard lock(m_mutex);
            const auto found = m_ratios.find(family);
            if (found != m_ratios.end())
                return found->second;
        }
        QFont probe(QString::fromUtf8(family));
        probe.setPixelSize(1000);
        const QFontMetricsF metrics(probe);
        const double cell = metrics.ascent() + metrics.descent();
        // An ascent of 1000 and a descent of 250 at 1000 pixels give 0.8. Two threads may both
        // measure a family; they store the same ratio.
        const double ratio = cell > 0 ? 1000.0 / cell : 1.0;
        std::lock_guard lock(m_mutex);
        m_ratios[family] = ratio;
        return ratio;
    }

    // Known Japanese names are settled first, so they map to the IPA faces even where the original
    // is installed. Next comes an installed family of that name, then a guess from the name. An
    // empty name matches no hint and ends at the Gothic face of the requested pitch. Needs the
    // mutex held.
    std::string Lookup(const std::string& cp932Face, bool fixedPitch)
    {
        const QString face = QString::fromUtf8(Cp932ToUtf8(cp932Face));
        const QString normalised = NormalisedFace(face);
        if (const char* known = KnownFace(normalised))
            return known;
        if (!face.isEmpty() && Installed(face))
            return face.toStdString();
        if (LooksSerif(normalised))
            return fixedPitch ? kMincho : kPMincho;
        return fixedPitch || LooksFixed(normalised) ? kGothic : kPGothic;
    }

    bool Installed(const QString& face)
    {
        if (!m_familiesRead) {
            // Qt's font database needs an application object, and a caller of MapFace may arrive
            // here before one exists.
            EnsureQtApplication();
            for (const QString& family : QFontDatabase::families())
                m_families.emplace(family.toLower().toStdString());
            m_familiesRead = true;
        }
        return m_families.count(face.toLower().toStdString()) != 0;
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, std::string> m_faces;
    std::unordered_map<std::string, QFont> m_fonts;
    std::unordered_map<std::string, double> m_ratios;
    std::unordered_set<std::string> m_families;
    bool m_familiesRead = false;
};

} // namespace

std::string FontMapper::MapFace(const std::string& cp932Face, bool fixedPitch)
{
    return Cache::Instance().MapFace(cp932Face, fixedPitch);
}

QFont FontAccess::Resolve(const LOGFONT& font, double scale)
{
    EnsureQtApplication();
    return Cache::Instance().Resolve(font, scale);
}

const std::vector<FontMapper::Family>& FontMapper::InstalledFamilies()
{
    // Built on the first call and kept for the life of the process, so the reference stays valid
    // and fonts installed later do not appear.
    static const std::vector<Family> families = [] {
        EnsureQtApplication();
        std::vector<Family> list;
        for (const QString& name : QFontDatabase::families()) {
            if (IsGenericAlias(name))
                continue;
            Family family;
            family.face = Utf8ToCp932(name.toStdString());
            family.fixedPitch = QFontDatabase::isFixedPitch(name) || HasFixedLatinAdvance(name);
            family.scalable = QFontDatabase::isSmoothlyScalable(name);
            family.japanese = QFontDatabase::writingSystems(name).contains(QFontDatabase::Japanese);
            list.push_back(std::move(family));
        }
        return list;
    }();
    return families;
}

void FontAccess::CellMetrics(const QFont& font, double& ascent, double& descent)
{
    if (IsStandIn(font.family())) {
        // The size is read in pixels, which Qt reports as -1 for a font sized in points; fonts
        // from Resolve are always sized in pixels.
        const int em = font.pixelSize();
        ascent = std::round(em * kStandInAscent);
        // Taking the descent as the remainder makes the two add up to exactly one em, which
        // rounding each by itself would not ensure.
        descent = em - ascent;
        return;
    }
    const QFontMetricsF metrics(font);
    ascent = std::round(metrics.ascent());
    descent = std::round(metrics.descent());
}

} // namespace win
