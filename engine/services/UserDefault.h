#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value settings store: bool, int, float and string values under arbitrary keys (spaces,
// "/" and ":" included), kept in one XML file in the writable folder. flush() writes it atomically:
// a temporary file beside it, then a rename, so an interrupted save leaves the previous file intact.
// A damaged file is kept aside as "UserDefault.xml.damaged" (then -2, -3 ...) with one message, and
// the store starts from defaults; it is never written over.
class UserDefault {
public:
    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Returns false, with a message on stderr, when the file cannot be written.
    bool flush();

    // The store's file; its name can take a suffix to name sibling files in the writable folder.
    const std::string& getFilePath() const { return m_filePath; }
    // Points the store at another file (the writable folder changed, or a test) and loads it.
    void setFilePath(const std::string& path);

private:
    UserDefault();
    // The values, read from the file on first use.
    const std::map<std::string, std::string>& values() const;
    std::map<std::string, std::string>& editableValues();
    void load() const;

    std::string m_filePath;
    mutable std::map<std::string, std::string> m_values;
    mutable bool m_loaded = false;
};

} // namespace engine
