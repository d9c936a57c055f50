/*
 * Maps class tags to creators and uses them to rebuild objects whose class is known only from the
 * stream. Both reading methods go through Read, which takes the tag, finds the creator, rewinds
 * and lets the new object read itself. The free functions for pointers use the Instance registry,
 * so a class must be registered there before its objects can be read back through them.
 */
#include "core/persistent/Master.h"

namespace Persistent {

Master& Master::Instance() {
    static MasterImplementation instance;
    return instance;
}

std::unique_ptr<Class> MasterImplementation::Create(const std::string& tag) const {
    const Creator* creator = Find(tag);
    return creator ? creator->Create() : nullptr;
}

void MasterImplementation::WriteObject(TOStream& out, const Class* object) const {
    if (object) {
        object->Write(out);
        return;
    }
    // Null is stored as a bare header with no fields, which Read recognises by its tag.
    const Header null{"NULL", 0};
    out.BeginObject(null);
    out.EndObject(null);
}

std::unique_ptr<Class> MasterImplementation::ReadObject(TIStream& in) const { return Read(in, nullptr); }

std::unique_ptr<Class> MasterImplementation::ReadObjectOf(TIStream& in, std::string_view family) const {
    return Read(in, &family);
}

std::unique_ptr<Class> MasterImplementation::Read(TIStream& in, const std::string_view* family) const {
    // Remembered before the tag is read, because ReadTag consumes the header.
    const std::streampos start = in.Tell();
    const std::string tag = in.ReadTag();
    if (tag == "NULL") return nullptr;
    const Creator* creator = Find(tag);
    if (!creator) throw XCreate(tag, in.LastField());
    // Nothing of a class that does not belong here is made, let alone read: a file
    // cannot have a reader build an unrelated object (a whole typical section in
    // place of an alignment element).
    if (family && (family->empty() || creator->Family() != *family)) throw XType(tag, std::string(), in.LastField());
    std::unique_ptr<Class> object = creator->Create();
    // The object's own Read expects its header again, to check the tag and learn the stored
    // version.
    in.Seek(start);
    // Nested members come back through here, so the guard bounds the recursion; it counts down
    // again even when Read throws.
    ObjectDepthGuard depth(in);
    object->Read(in);
    return object;
}

void MasterImplementation::Register(const std::string& tag, const Creator* creator) {
    // emplace leaves an existing entry alone, which is what keeps the first creator of a tag.
    creators_.emplace(tag, creator);
}

void MasterImplementation::Unregister(const std::string& tag) { creators_.erase(tag); }

const Creator* MasterImplementation::Find(const std::string& tag) const {
    const auto it = creators_.find(tag);
    return it == creators_.end() ? nullptr : it->second;
}

std::vector<std::string> MasterImplementation::Tags() const {
    std::vector<std::string> tags;
    tags.reserve(creators_.size());
    for (const auto& entry : creators_) tags.push_back(entry.first);
    return tags;
}

TOStream& operator<<(TOStream& out, const Class& object) {
    object.Write(out);
    return out;
}

TIStream& operator>>(TIStream& in, Class& object) {
    object.Read(in);
    return in;
}

TOStream& WritePointer(TOStream& out, const Class* object) {
    Master::Instance().WriteObject(out, object);
    return out;
}

std::unique_ptr<Class> ReadObject(TIStream& in) { return Master::Instance().ReadObject(in); }

std::unique_ptr<Class> ReadObjectOf(TIStream& in, std::string_view family) {
    return Master::Instance().ReadObjectOf(in, family);
}

}  // namespace Persistent
