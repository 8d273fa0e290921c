#include "gnomescaling.h"

#include <gio/gio.h>

#include <dlfcn.h>

#include <string_view>

namespace app {
namespace {

const char* const kMutterSchema = "org.gnome.mutter";
const char* const kFeaturesKey = "experimental-features";
constexpr std::string_view kScaledFramebuffers = "scale-monitor-framebuffer";

// GIO is opened only where its answer is asked for: linked in, it and the five libraries it
// brings would be loaded and relocated at every start (4.7 M instructions, docs/performance.md),
// though only a GNOME Wayland session ever reads the setting. It stays open once opened, as GLib's
// type system requires.
const char* const kGio = "libgio-2.0.so.0";

// A function of GIO or of the GLib libraries it depends on, by the type its header declares.
template <typename Function> Function* resolved(void* gio, const char* name) {
    return reinterpret_cast<Function*>(dlsym(gio, name));
}

} // namespace

// Looked up before it is opened: GSettings ends the process on a schema or key it does not know.
bool gnomeScalesFramebuffers() {
    void* gio = dlopen(kGio, RTLD_NOW | RTLD_LOCAL);
    if (!gio)
        return false;
    const auto defaultSource = resolved<decltype(g_settings_schema_source_get_default)>(
        gio, "g_settings_schema_source_get_default");
    const auto lookup =
        resolved<decltype(g_settings_schema_source_lookup)>(gio, "g_settings_schema_source_lookup");
    const auto hasKey =
        resolved<decltype(g_settings_schema_has_key)>(gio, "g_settings_schema_has_key");
    const auto newSettings = resolved<decltype(g_settings_new_full)>(gio, "g_settings_new_full");
    const auto getStrv = resolved<decltype(g_settings_get_strv)>(gio, "g_settings_get_strv");
    const auto freeStrv = resolved<decltype(g_strfreev)>(gio, "g_strfreev");
    const auto unref = resolved<decltype(g_object_unref)>(gio, "g_object_unref");
    const auto unrefSchema =
        resolved<decltype(g_settings_schema_unref)>(gio, "g_settings_schema_unref");
    if (!defaultSource || !lookup || !hasKey || !newSettings || !getStrv || !freeStrv || !unref ||
        !unrefSchema)
        return false;

    GSettingsSchemaSource* source = defaultSource();
    GSettingsSchema* schema = source ? lookup(source, kMutterSchema, TRUE) : nullptr;
    if (!schema)
        return false;
    bool scaled = false;
    if (hasKey(schema, kFeaturesKey)) {
        GSettings* settings = newSettings(schema, nullptr, nullptr);
        gchar** features = getStrv(settings, kFeaturesKey);
        for (gchar** feature = features; *feature; ++feature)
            scaled = scaled || *feature == kScaledFramebuffers;
        freeStrv(features);
        unref(settings);
    }
    unrefSchema(schema);
    return scaled;
}

} // namespace app
