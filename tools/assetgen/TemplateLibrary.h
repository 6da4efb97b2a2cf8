#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace assetgen {

// The SVG templates (whole pictures) and fragments (icons and parts reused by templates), loaded once
// and then only read, so many threads may expand pictures at once.
//
// Inside a template or fragment, {{key}} is replaced by a parameter. Forms:
//   {{key:dark}} {{key:deep}} {{key:light}} {{key:pale}}   the colour darker or lighter
//   {{key|fallback}}                                        the fallback when key is not given
//   {{key+8}} {{key-8}} {{key*0.5}} {{key/2}}               arithmetic on a numeric parameter
// A parameter value "@name" inserts the fragment of that name, itself expanded with the same keys;
// {{@name}} inserts that fragment directly, {{@name key=value ...}} with some keys changed.
class TemplateLibrary {
public:
    bool load(const std::filesystem::path& picturesDir, std::string& error);
    void addTemplate(const std::string& name, const std::string& text) { m_templates[name] = text; }
    void addFragment(const std::string& name, const std::string& text) { m_fragments[name] = text; }

    bool hasTemplate(const std::string& name) const { return m_templates.count(name) != 0; }
    // The template expanded with keys; false with error naming the missing piece.
    bool expand(const std::string& templateName, const std::map<std::string, std::string>& keys,
                std::string& out, std::string& error) const;

    bool expandFragment(const std::string& fragmentName, const std::map<std::string, std::string>& keys,
                        std::string& out, std::string& error) const;

    // Every template and fragment file, so that a change to one can be noticed.
    const std::map<std::string, std::string>& templates() const { return m_templates; }

private:
    bool expandText(const std::string& text, const std::map<std::string, std::string>& keys, int depth,
                    std::string& out, std::string& error) const;
    bool resolve(const std::string& token, const std::map<std::string, std::string>& keys, int depth,
                 std::string& out, std::string& error) const;

    std::map<std::string, std::string> m_templates;
    std::map<std::string, std::string> m_fragments;
};

} // namespace assetgen
