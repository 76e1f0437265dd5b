#include "designer/tags/TextFaces.h"

#include <QFont>
#include <QSet>
#include <array>

namespace TextFaces {

namespace {

// Unused places in both arrays hold nullptr, so a reader has to test each pointer before making a
// string of it.
struct FaceGroup {
    std::array<const char*, 4> faces;
    std::array<const char*, 4> substitutes;
};

const FaceGroup kGroups[] = {
    {{"Arial", "Tahoma", "Microsoft Sans Serif", "Verdana"},
     {"Liberation Sans", "Arimo", "DejaVu Sans", nullptr}},
    {{"Times New Roman", nullptr, nullptr, nullptr}, {"Liberation Serif", "Tinos", "DejaVu Serif", nullptr}},
    {{"Courier New", "Courier", nullptr, nullptr}, {"Liberation Mono", "Cousine", "DejaVu Sans Mono", nullptr}},
    {{"MS Gothic", "MS Mincho", "MS UI Gothic", "MS PGothic"},
     {"Noto Sans CJK JP", "IPAGothic", "VL Gothic", "Droid Sans Fallback"}},
    {{"SimSun", "NSimSun", "SimHei", nullptr},
     {"Noto Sans CJK SC", "WenQuanYi Zen Hei", "AR PL UMing CN", "Droid Sans Fallback"}},
    {{"MingLiU", "PMingLiU", nullptr, nullptr},
     {"Noto Sans CJK TC", "AR PL UMing TW", "WenQuanYi Zen Hei", "Droid Sans Fallback"}},
    {{"Gulim", "Batang", "Dotum", "GulimChe"}, {"Noto Sans CJK KR", "UnDotum", "Baekmuk Gulim", "Droid Sans Fallback"}},
    {{"Symbol", nullptr, nullptr, nullptr}, {"OpenSymbol", "Standard Symbols PS", "DejaVu Sans", nullptr}},
    {{"Simplified Arabic", "Traditional Arabic", "Arabic Transparent", nullptr},
     {"Noto Sans Arabic", "DejaVu Sans", nullptr, nullptr}},
    {{"David", "Miriam", nullptr, nullptr}, {"Noto Sans Hebrew", "DejaVu Sans", nullptr, nullptr}},
    {{"Angsana New", "Cordia New", nullptr, nullptr}, {"Noto Sans Thai", "Loma", "DejaVu Sans", nullptr}},
};

// "Arial Cyr", "Arial Greek", "Arial CE" ... name the same face for another script.
QString BaseFace(const QString& face)
{
    // The blank that ends the "Arial " prefix matters: "arial cyr" becomes "Arial", while "ArialX"
    // stays as it is. "Arial Unicode MS" is kept whole, matches no group and so gets no
    // substitutes.
    const QString trimmed = face.trimmed();
    if (trimmed.startsWith(QStringLiteral("Arial "), Qt::CaseInsensitive) &&
        !trimmed.startsWith(QStringLiteral("Arial Unicode"), Qt::CaseInsensitive))
        return QStringLiteral("Arial");
    return trimmed;
}

}  // namespace

QStringList SubstitutesOf(const QString& face)
{
    const QString base = BaseFace(face);
    for (const FaceGroup& group : kGroups)
        for (const char* known : group.faces)
            if (known && base.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
                QStringList list;
                for (const char* substitute : group.substitutes)
                    if (substitute)
                        list << QString::fromLatin1(substitute);
                return list;
            }
    return {};
}

bool InstallSubstitutes(const QString& face)
{
    static QSet<QString> installed;
    const QStringList substitutes = SubstitutesOf(face);
    if (substitutes.isEmpty())
        return false;
    // The set compares in lower case, so "ARIAL" after "Arial" adds nothing. The name goes to Qt
    // as the caller wrote it, not as its base face: "Arial Cyr" needs an entry of its own, because
    // fonts are requested under that name.
    if (!installed.contains(face.toLower())) {
        installed.insert(face.toLower());
        QFont::insertSubstitutions(face, substitutes);
    }
    // A repeated call gives true as well, since the result tells of substitutes and not of a new
    // registration.
    return true;
}

}  // namespace TextFaces
