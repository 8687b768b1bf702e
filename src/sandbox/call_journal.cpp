#include "sandbox/call_journal.h"

namespace sandbox {

CallJournal::CallJournal(platform::IFileSystem& files_, std::string_view name, std::int64_t limitBytes)
    : files(files_), limit(limitBytes) {
    const std::string folder = files.PersistentDataPath() + "/sandbox";
    files.CreateDirectories(folder);
    path = folder + "/" + std::string(name) + ".jsonl";
}

void CallJournal::Append(std::string_view call, base::Json details) {
    base::Json line = base::Json::MakeObject();
    line["call"] = std::string(call);
    if (details.IsObject()) {
        for (auto& [key, value] : details.Members()) line[key] = std::move(value);
    }
    const std::string text = line.Dump() + "\n";
    const std::int64_t size = files.FileSize(path).value_or(0);
    if (size + static_cast<std::int64_t>(text.size()) > limit) KeepNewestHalf();
    files.AppendFile(path, text);
}

void CallJournal::KeepNewestHalf() {
    const std::string old = files.ReadFile(path).value_or("");
    std::size_t from = old.size() > static_cast<std::size_t>(limit / 2) ? old.size() - static_cast<std::size_t>(limit / 2) : 0;
    // Whole lines only: start after the first line break at or past the cut.
    if (from > 0) {
        const std::size_t lineEnd = old.find('\n', from - 1);
        from = lineEnd == std::string::npos ? old.size() : lineEnd + 1;
    }
    files.WriteFileAtomic(path, old.substr(from));
}

base::Json CallJournal::ToJson(const platform::SdkParameters& parameters) {
    base::Json object = base::Json::MakeObject();
    for (const auto& [key, value] : parameters) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            object[key] = *number;
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object;
}

base::Json CallJournal::ToJson(const platform::SdkTextParameters& parameters) {
    base::Json object = base::Json::MakeObject();
    for (const auto& [key, value] : parameters) object[key] = value;
    return object;
}

}  // namespace sandbox
