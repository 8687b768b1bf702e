#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/event.h"
#include "base/json.h"
#include "engine/core/object.h"

namespace Vexmoor::Saves {

/// One place that keeps a copy of the save document. It synchronises once, tells the save service
/// when it has, and afterwards only moves the whole document text in and out.
class BaseStorage : public engine::Component {
public:
    using Completion = std::function<void(BaseStorage& storage, bool success)>;

    /// Synchronisation has completed, with or without success.
    bool IsInit = false;
    /// Synchronisation succeeded: the storage may be read and written.
    bool IsSynchronize = false;
    base::Event<const std::string&> OnDebug;

    virtual void Synchronize(Completion callbackComplete) { _callbackLoadingComplete = std::move(callbackComplete); }
    /// False when the document could not be kept; the previous copy then stays as it was.
    virtual bool Save(const std::string& /*json*/) { return true; }
    /// Keeps the document as Save does, where the storage can without holding up the frame:
    /// `kept` hears what Save would have returned, on the frame's thread, now or later.
    virtual void SaveLater(const std::string& json, std::function<void(bool kept)> kept) { kept(Save(json)); }
    /// The stored document, parsed anew; none when there is none or it does not read.
    virtual std::optional<base::Json> Load() { return std::nullopt; }
    /// The copy kept from before the document that Load gives, parsed; none when the storage
    /// keeps none.
    virtual std::optional<base::Json> LoadBackup() { return std::nullopt; }
    /// Sets the stored document aside, for a person to look at, once it was found to hold values
    /// no play writes; it is never made the backup. Gives what it was set aside as, or "".
    virtual std::string SetAsideDamaged() { return ""; }
    virtual void Delete() {}

    /// Completes once: a late answer after a time-out changes nothing.
    void SynchronizeComplete(bool success);
    void DebugText(const std::string& str, bool isError);

    static void Describe(engine::TypeBuilder<BaseStorage>& b);

protected:
    /// Parses a stored text; a text that does not parse, or is not an object, is logged and gives none.
    std::optional<base::Json> ParseDocument(const std::string& text, const std::string& who);
    /// Completes without success after `seconds` of scaled time, unless something completed first
    /// (completion stops this routine).
    engine::Routine SynchronizeTimeout(double seconds);

    Completion _callbackLoadingComplete;
};

}  // namespace Vexmoor::Saves
