#pragma once
// A class registry of a test's own: while the object lives, the registry variable names a
// temporary folder that holds one library's classes.

#include "platform/com/ClassLoader.h"
#include "platform/com/Registry.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace testsupport {

class RegisteredLibrary {
public:
    explicit RegisteredLibrary(std::filesystem::path library) : library_(std::move(library)) {
        setenv(com::kRegistryVariable, folder_.path().toLocal8Bit().constData(), 1);
        registered_ = com::registerLibrary(library_);
    }
    ~RegisteredLibrary() { com::unregisterLibrary(library_); }
    RegisteredLibrary(const RegisteredLibrary&) = delete;
    RegisteredLibrary& operator=(const RegisteredLibrary&) = delete;

    bool registered() const { return registered_; }

private:
    QTemporaryDir folder_;
    std::filesystem::path library_;
    bool registered_ = false;
};

} // namespace testsupport
