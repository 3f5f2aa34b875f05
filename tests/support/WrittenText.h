// What a writer that writes into a C file writes, read back as text.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

// Lets write fill a temporary file and answers the file's bytes.
inline std::string WrittenText(const std::function<void(FILE*)>& write) {
    FILE* file = tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file) return {};
    write(file);
    fflush(file);
    const long size = ftell(file);
    rewind(file);
    std::string out((size_t)size, '\0');
    out.resize(fread(out.data(), 1, (size_t)size, file));
    fclose(file);
    return out;
}
