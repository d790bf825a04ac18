#pragma once
// Files of a test: written and read whole, as bytes. A file that cannot be written or read
// fails the test at that point.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vk::testing {

// The whole file; "" when it cannot be read.
inline std::string readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// The bytes as the whole file, in a folder made when it is missing.
inline void writeFile(const QString& path, std::string_view bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Writes a file of that name into the folder and gives its path.
inline QString writeFileIn(const QString& folder, const QString& name, std::string_view bytes)
{
    const QString path = QDir(folder).filePath(name);
    writeFile(path, bytes);
    return path;
}

} // namespace vk::testing
