#pragma once
// Install packages for tests: a script and values at package paths, written as the tree file
// that the installer reads.
#include "components/memorystream.h"
#include "components/xml.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vk::setup::test {

class Package {
public:
    explicit Package(std::string script = {})
    {
        tree_.createRoot("paket");
        if (!script.empty())
            put("xml.program.text", std::move(script));
    }
    // The bytes as the value at the path; missing elements are made ("[n]" makes n of them).
    Package& put(const std::string& path, std::string bytes)
    {
        const std::vector<std::string> parts = TXML::splitPath(path);
        TXMLNode* element = tree_.Root();
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const std::string name = TXML::stripIndex(parts[i]);
            const int n = TXML::pathIndex(parts[i]);
            while (tree_.countChildren(element, name) < n)
                tree_.addElement(element, name);
            element = tree_.findChild(element, name, n);
        }
        tree_.addProp(element, parts.back(), std::move(bytes));
        return *this;
    }
    void save(const QString& file) { ASSERT_TRUE(tree_.saveToFile(file)); }
    TXML& tree() { return tree_; }

private:
    TXML tree_;
};

} // namespace vk::setup::test
