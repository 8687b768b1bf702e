#pragma once

#include <string>
#include <vector>

#include "framework/services/service.h"

namespace Vexmoor::Support {

/// The application as one store knows it: its id there and the two version marks.
struct ProjectStoreConfig {
    /// A `STORE` member's name, any letter case.
    std::string StoreStringID;
    std::string AppID;
    /// The version released in the store.
    std::string VersionReleased = "0.0.0";
    /// The oldest version still allowed to run.
    std::string VersionMinimum = "0.0.0";
    static void Describe(engine::TypeBuilder<ProjectStoreConfig>& b);
};

struct ProjectConfigConfig : ServiceConfig {
    std::string SupportEmail;
    std::string GDPREmail;
    std::string GDPRForgetMeWebglClickUrl;
    std::vector<ProjectStoreConfig> StoresConfigs;
    static void Describe(engine::TypeBuilder<ProjectConfigConfig>& b);
};

/// The project's facts per store (app id, released and minimum versions) and its contact
/// addresses. Every read looks the running store's entry up anew; nothing is cached.
class ProjectConfig : public ServiceWithConfig {
public:
    const engine::TypeInfo& ConfigType() const override { return ConfigTypeOf<ProjectConfigConfig>(); }

    /// "" without an entry for the running store.
    std::string AppID() const;
    /// "0.0.0" without an entry or when the entry's mark is empty.
    std::string VersionReleased() const;
    std::string VersionMinimum() const;
    // Trimmed of the white space around them.
    std::string SupportEmail() const;
    std::string GDPREmail() const;
    std::string GDPRForgetMeWebglClickUrl() const;

    static void Describe(engine::TypeBuilder<ProjectConfig>& b);

private:
    /// The first entry whose store is the running one, or null (also before the record is loaded).
    const ProjectStoreConfig* RunningStore() const;
};

}  // namespace Vexmoor::Support
