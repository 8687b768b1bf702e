#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The texts of the current language by key, read from the asset "texts/<language>" (a JSON object
/// of key to text).
class Localisation {
public:
    /// Loads that language's table and makes it current; false (and a warning) when it is missing or
    /// invalid, keeping the current one.
    static bool SetLanguage(std::string_view language);
    /// Makes a table from JSON text current; false when the text is not a flat object of texts.
    static bool LoadTable(std::string_view language, std::string_view json);
    static const std::string& Language();
    /// The text of a key in the current language; none when the table has no such key.
    static std::optional<std::string> GetText(std::string_view key);
};

}  // namespace engine
