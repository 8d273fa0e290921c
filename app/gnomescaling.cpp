#include "gnomescaling.h"

#include <gio/gio.h>

#include <string_view>

namespace app {
namespace {

const char* const kMutterSchema = "org.gnome.mutter";
const char* const kFeaturesKey = "experimental-features";
constexpr std::string_view kScaledFramebuffers = "scale-monitor-framebuffer";

} // namespace

// Looked up before it is opened: GSettings ends the process on a schema or key it does not know.
bool gnomeScalesFramebuffers() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, kMutterSchema, TRUE) : nullptr;
    if (!schema)
        return false;
    bool scaled = false;
    if (g_settings_schema_has_key(schema, kFeaturesKey)) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        gchar** features = g_settings_get_strv(settings, kFeaturesKey);
        for (gchar** feature = features; *feature; ++feature)
            scaled = scaled || *feature == kScaledFramebuffers;
        g_strfreev(features);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return scaled;
}

} // namespace app
