#include "fontfamily.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <memory>

namespace {

// The font configuration's library as Qt has loaded it, never loaded for this alone.
constexpr const char* kFontconfig = "libfontconfig.so.1";

template <typename Function> Function* resolved(void* fontconfig, const char* name) {
    return reinterpret_cast<Function*>(dlsym(fontconfig, name));
}

} // namespace

// Compensation: Qt 6.4.2 and 6.8.2 look up a family missing from their font database by a
// fallback search of the whole font configuration, which sorts every font for it, before any
// substitute is tried (checked on Debian 12 and 13). The configuration's own substitution of the
// family, without that search, names the same face.
QString heldFamilyFor(const QString& family) {
    void* fontconfig = dlopen(kFontconfig, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!fontconfig)
        return family;
    const auto create = resolved<decltype(FcPatternCreate)>(fontconfig, "FcPatternCreate");
    const auto destroy = resolved<decltype(FcPatternDestroy)>(fontconfig, "FcPatternDestroy");
    const auto add = resolved<decltype(FcPatternAddString)>(fontconfig, "FcPatternAddString");
    const auto substitute =
        resolved<decltype(FcConfigSubstitute)>(fontconfig, "FcConfigSubstitute");
    const auto get = resolved<decltype(FcPatternGetString)>(fontconfig, "FcPatternGetString");
    QString held = family;
    if (create && destroy && add && substitute && get) {
        const std::unique_ptr<FcPattern, decltype(destroy)> pattern(create(), destroy);
        const QByteArray name = family.toUtf8();
        if (pattern &&
            add(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData())) &&
            substitute(nullptr, pattern.get(), FcMatchPattern)) {
            const QStringList families = QFontDatabase::families();
            FcChar8* candidate = nullptr;
            for (int i = 0; get(pattern.get(), FC_FAMILY, i, &candidate) == FcResultMatch; ++i) {
                const QString named = QString::fromUtf8(reinterpret_cast<const char*>(candidate));
                if (families.contains(named, Qt::CaseInsensitive)) {
                    held = named;
                    break;
                }
            }
        }
    }
    dlclose(fontconfig);
    return held;
}
