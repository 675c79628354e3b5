#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vesk::rhi {

// How badly the application wants a device extension.
enum class FeatureRequest : std::int32_t {
    Disabled = 0, // never enabled; still listed and scored
    Optional = 1, // enabled when the GPU supports it
    Required = 2, // enabled when supported; a GPU without it is heavily penalised
};

// "Disabled", "Optional", "Required", or "unknown" for values outside the enumeration.
std::string_view featureRequestName(FeatureRequest request);

// One requested device extension. Subclasses bring a Vulkan feature record that is chained into
// device creation while the extension is active.
class Extension {
public:
    Extension(const char* name, FeatureRequest request, void* featureRecord = nullptr,
              std::function<void()> onEnable = {});
    virtual ~Extension() = default;
    // The feature record and the on-enable action may point into the object itself.
    Extension(const Extension&) = delete;
    Extension& operator=(const Extension&) = delete;

    const char* getName() const { return mName; }
    FeatureRequest getRequest() const { return mRequest; }
    bool isSupported() const { return mSupported; }
    // Supported by the chosen GPU and not disabled.
    bool isActive() const { return mSupported && mRequest != FeatureRequest::Disabled; }
    void setSupported(bool supported) { mSupported = supported; }
    // A Vulkan structure starting with sType/pNext, or null.
    void* getFeatureRecord() const { return mFeatureRecord; }
    // Runs the on-enable action; called just before the feature record is chained.
    void enable();
    // One status-table row (without the leading tab and dash), the name padded to `width`.
    std::string statusRow(std::size_t width) const;

private:
    void* mFeatureRecord;
    FeatureRequest mRequest;
    bool mSupported = false;
    const char* mName;
    std::function<void()> mOnEnable;
};

} // namespace vesk::rhi
