/*
 * Supplies store-specific and contact values from the loaded service record. The per-store getters
 * go through RunningStore, which matches the running store against the configured entries, and
 * fall back to a fixed text when nothing matches; the contact getters read the record directly and
 * return trimmed copies.
 */
#include "support/version/project_config.h"

#include "base/text.h"
#include "framework/constants/constants.h"

namespace Vexmoor::Support {
namespace {

// An empty mark would not parse as a version, and the audit would log a warning. "0.0.0" parses,
// and a running 1.0.0 is not older than it, so no update is asked for.
std::string OrNoVersion(const std::string& mark) {
    return mark.empty() ? "0.0.0" : mark;
}

}  // namespace

void ProjectStoreConfig::Describe(engine::TypeBuilder<ProjectStoreConfig>& b) {
    b.Field("StoreStringID", &ProjectStoreConfig::StoreStringID);
    b.Field("AppID", &ProjectStoreConfig::AppID);
    b.Field("VersionReleased", &ProjectStoreConfig::VersionReleased);
    b.Field("VersionMinimum", &ProjectStoreConfig::VersionMinimum);
}

void ProjectConfigConfig::Describe(engine::TypeBuilder<ProjectConfigConfig>& b) {
    b.Base<ServiceConfig>();
    b.Field("SupportEmail", &ProjectConfigConfig::SupportEmail);
    b.Field("GDPREmail", &ProjectConfigConfig::GDPREmail);
    b.Field("GDPRForgetMeWebglClickUrl", &ProjectConfigConfig::GDPRForgetMeWebglClickUrl);
    b.Field("StoresConfigs", &ProjectConfigConfig::StoresConfigs);
}

void ProjectConfig::Describe(engine::TypeBuilder<ProjectConfig>& b) {
    b.Base<ServiceWithConfig>();
    b.Attribute(BindAsOwnClass());
}

const ProjectStoreConfig* ProjectConfig::RunningStore() const {
    // Guards the read of the record below; until it is there, callers return their fallback
    // values.
    if (!_serviceConfig) return nullptr;
    const STORE running = StoreConstants::GetCurrentStore();
    for (const auto& entry : Config<ProjectConfigConfig>().StoresConfigs) {
        // The pointer leads into the loaded record, so callers copy what they need at once. A
        // later duplicate entry for the same store is never reached.
        if (ConstantsConvert::StringToStore(entry.StoreStringID) == running) return &entry;
    }
    return nullptr;
}

std::string ProjectConfig::AppID() const {
    const ProjectStoreConfig* store = RunningStore();
    return store ? store->AppID : "";
}

std::string ProjectConfig::VersionReleased() const {
    const ProjectStoreConfig* store = RunningStore();
    return store ? OrNoVersion(store->VersionReleased) : "0.0.0";
}

std::string ProjectConfig::VersionMinimum() const {
    const ProjectStoreConfig* store = RunningStore();
    return store ? OrNoVersion(store->VersionMinimum) : "0.0.0";
}

std::string ProjectConfig::SupportEmail() const {
    return _serviceConfig ? std::string(base::Trim(Config<ProjectConfigConfig>().SupportEmail)) : "";
}

std::string ProjectConfig::GDPREmail() const {
    return _serviceConfig ? std::string(base::Trim(Config<ProjectConfigConfig>().GDPREmail)) : "";
}

std::string ProjectConfig::GDPRForgetMeWebglClickUrl() const {
    return _serviceConfig ? std::string(base::Trim(Config<ProjectConfigConfig>().GDPRForgetMeWebglClickUrl)) : "";
}

}  // namespace Vexmoor::Support
