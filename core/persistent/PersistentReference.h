#pragma once
// Text references: how persistent objects (commands above all) name other objects,
// such as the table a command changes, in a stream.
//
// The application implements Master<std::string> (object -> reference text and back)
// and installs it at start-up; tests install their own. Every reader and writer of
// references asks GiMaster(), which is null while no implementation is installed.

#include <string>

namespace PersistentReference {

// Base of every object that others may name by a text reference.
class Object {
public:
    virtual ~Object();
};

template <class Reference>
class Master {
public:
    virtual ~Master() = default;
    // The reference text of an object.
    virtual Reference CreateReference(const Object* object) = 0;
    // The object a reference text names.
    virtual Object* Dereference(const Reference& reference) = 0;
};

// The installed implementation, or null.
Master<std::string>* GiMaster();

// Installs the implementation (not owned); null removes it. Returns the previous one.
Master<std::string>* InstallMaster(Master<std::string>* master);

// Installs an implementation for as long as it lives, then puts the previous one back.
class ScopedMaster {
public:
    explicit ScopedMaster(Master<std::string>& master) : previous_(InstallMaster(&master)) {}
    ~ScopedMaster() { InstallMaster(previous_); }
    ScopedMaster(const ScopedMaster&) = delete;
    ScopedMaster& operator=(const ScopedMaster&) = delete;

private:
    Master<std::string>* previous_;
};

}  // namespace PersistentReference
