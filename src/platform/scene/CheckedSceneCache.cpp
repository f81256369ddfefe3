/*
 * Keeps scene descriptions that have been checked as binary files, so a later run can rebuild one
 * without going through its source files. store() writes a header that ties the file to this
 * program, assets folder, scene name and the stamps of the inputs, then the description, then a
 * check sum. load() tests these in the same order of fields and gives null at the first mismatch,
 * so a null means no usable copy. Writer and Reader carry no field names: a change to one side's
 * order or widths must be made on the other too, with a new kMagic.
 */
#include "platform/scene/CheckedSceneCache.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <type_traits>

#include "platform/scene/FieldChecks.h"
#include "platform/scene/JsonText.h"

namespace hw {
namespace {

// Changed whenever the layout below changes; an older file then reads as damaged.
constexpr char kMagic[8] = {'H', 'W', 'S', 'C', 'E', 'N', 'E', '1'};

// FNV-1a, byte by byte. The starting value h is a parameter so that checksum can carry its own
// state on through the last bytes.
std::uint64_t fnv1a(const char* data, std::size_t size, std::uint64_t h = 14695981039346656037ull) {
    for (std::size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// The file's check sum, eight bytes at a time (the kept transport scene is half a megabyte).
std::uint64_t checksum(const char* data, std::size_t size) {
    // The size goes into the starting value, so data of different lengths begin from different
    // states.
    std::uint64_t h = 14695981039346656037ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since data + i need not be aligned for a
        // 64-bit word.
        std::memcpy(&word, data + i, sizeof word);
        h = (h ^ word) * 1099511628211ull;
        // Multiplication carries changes only towards the high bits; the shift brings them back
        // down before the next word.
        h ^= h >> 29;
    }
    // The zero to seven bytes left over: for 20 bytes the loop takes two words and this takes the
    // last four.
    return fnv1a(data + i, size - i, h);
}

// What tells one version of a file from another without reading it.
struct Stamp {
    std::uint64_t size = 0, inode = 0;
    std::int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
};

// False when the file cannot be examined, and out is then left as it was.
bool stampOf(const char* path, Stamp& out) {
    struct stat st {};
    if (::stat(path, &st) != 0) return false;
    out = {static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino),
           static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
    return true;
}

// The program doing the check, by the build id the linker put in it: a rebuilt program
// may check differently. Without one, the program file's stamp.
std::string programId() {
    std::string id;
    // The callback returns 1 on its first call, which ends the walk; the first object listed is
    // the main program. Without that stop, a shared library's build id could be taken.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                const char* end = at + ph.p_memsz;
                // Names and descriptions in a note are padded to four bytes: a size of 5 takes up
                // 8, a size of 4 stays 4.
                auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const char* name = at + sizeof(ElfW(Nhdr));
                    const char* desc = name + align(note->n_namesz);
                    // A note that claims to run past its segment ends the search here, before its
                    // name or description is read.
                    if (desc + note->n_descsz > end) break;
                    // The name size of 4 counts the zero that ends "GNU", and memcmp compares it
                    // as well.
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        // The id is kept as raw bytes and may hold zeros, so it is stored with its
                        // length and never treated as a C string.
                        static_cast<std::string*>(out)->assign(desc, note->n_descsz);
                        return 1;
                    }
                    at = desc + align(note->n_descsz);
                }
            }
            return 1;  // only the program itself
        },
        &id);
    if (id.empty()) {
        Stamp s;
        if (stampOf("/proc/self/exe", s))
            id = std::to_string(s.size) + ":" + std::to_string(s.inode) + ":" + std::to_string(s.seconds) + ":" +
                 std::to_string(s.nanoseconds);
    }
    return id;
}

// Gathers the file in memory. Numbers go out as their raw bytes in the machine's own byte order,
// without tags or padding between them.
class Writer {
public:
    template <class T>
    void put(T v) {
        // Copying the bytes of a type that owns memory would store its pointers; strings go
        // through text() instead.
        static_assert(std::is_trivially_copyable_v<T>);
        out_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void text(const std::string& s) {
        put(static_cast<std::uint32_t>(s.size()));
        out_ += s;
    }
    void stamp(const Stamp& s) {
        put(s.size);
        put(s.inode);
        put(s.seconds);
        put(s.nanoseconds);
    }
    std::string finish() {
        // The sum is worked out before put() appends it, so it covers everything from the magic on
        // but not itself. The buffer is then moved out, so this is the Writer's last call.
        put(checksum(out_.data(), out_.size()));
        return std::move(out_);
    }

private:
    std::string out_;
};

// Reads what Writer wrote; any read past the end, or a count that cannot fit in what is
// left, marks the whole file as damaged.
class Reader {
public:
    // Holds pointers into the caller's bytes and does not own them, so the bytes must outlive the
    // Reader.
    Reader(const char* data, std::size_t size) : at_(data), end_(data + size) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == end_; }

    template <class T>
    T get() {
        // After a failed read the result is zero rather than garbage, so callers may read several
        // fields and ask ok() once before relying on them.
        T v{};
        if (!take(sizeof v)) return v;
        // take() has already moved at_ past the value, so the bytes lie just behind it.
        std::memcpy(&v, at_ - sizeof v, sizeof v);
        return v;
    }
    std::string text() {
        const auto n = get<std::uint32_t>();
        if (!take(n)) return {};
        return std::string(at_ - n, n);
    }
    Stamp stamp() {
        Stamp s;
        s.size = get<std::uint64_t>();
        s.inode = get<std::uint64_t>();
        s.seconds = get<std::int64_t>();
        s.nanoseconds = get<std::int64_t>();
        return s;
    }
    /// A count of items each at least `least` bytes long.
    std::uint32_t count(std::size_t least) {
        const auto n = get<std::uint32_t>();
        // Dividing what is left avoids the overflow a product could have. With 100 bytes left and
        // least = 9, a count above 11 is refused, so a damaged count cannot make the caller
        // reserve a huge vector.
        if (static_cast<std::size_t>(end_ - at_) / least < n) ok_ = false;
        return ok_ ? n : 0;
    }

private:
    bool take(std::size_t n) {
        // Once ok_ is false it stays false, so every later read fails as well, even one that would
        // fit.
        if (!ok_ || static_cast<std::size_t>(end_ - at_) < n) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

void putVec3(Writer& w, const Vec3& v) {
    w.put(v.x);
    w.put(v.y);
    w.put(v.z);
}
Vec3 getVec3(Reader& r) {
    // Separate statements fix the order of the reads; as arguments of one call they could run in
    // any order.
    Vec3 v;
    v.x = r.get<float>();
    v.y = r.get<float>();
    v.z = r.get<float>();
    return v;
}

void putValue(Writer& w, const ValueDesc& value) {
    // The alternative's index leads the value. getValue compares it with alternativeFor, so those
    // numbers must follow the order of types in ValueDesc.
    w.put(static_cast<std::uint8_t>(value.index()));
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
                w.put(x);
            } else if constexpr (std::is_same_v<T, bool>) {
                w.put(static_cast<std::uint8_t>(x));
            } else if constexpr (std::is_same_v<T, std::string>) {
                w.text(x);
            } else if constexpr (std::is_same_v<T, Vec3>) {
                putVec3(w, x);
            } else if constexpr (std::is_same_v<T, Color>) {
                w.put(x.r), w.put(x.g), w.put(x.b), w.put(x.a);
            } else if constexpr (std::is_same_v<T, ObjectRefDesc>) {
                w.put(static_cast<std::int32_t>(x.object));
            } else if constexpr (std::is_same_v<T, ComponentRefDesc>) {
                w.put(static_cast<std::int32_t>(x.object)), w.put(static_cast<std::int32_t>(x.component));
            } else if constexpr (std::is_same_v<T, TemplateRef>) {
                w.text(x.name);
            } else if constexpr (std::is_same_v<T, BindingDesc>) {
                w.put(static_cast<std::int32_t>(x.target.object)), w.put(static_cast<std::int32_t>(x.target.component));
                w.text(x.operation);
                w.put(static_cast<std::uint8_t>(x.argument.has_value()));
                // A number is written even when there is no argument, which keeps the layout
                // fixed; the flag before it tells a missing argument from a real 0.
                w.put(static_cast<std::int32_t>(x.argument.value_or(0)));
            }
        },
        value);
}

// The one alternative of ValueDesc each kind of field holds.
std::size_t alternativeFor(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int: return 1;
        case FieldKind::Float: return 2;
        case FieldKind::Bool: return 3;
        case FieldKind::String: return 4;
        case FieldKind::Vec3: return 5;
        case FieldKind::Color: return 6;
        case FieldKind::Object: return 7;
        case FieldKind::Component: return 8;
        case FieldKind::Template: return 9;
        case FieldKind::Binding: return 10;
    }
    return 0;
}

ComponentRefDesc getComponentRef(Reader& r) {
    ComponentRefDesc c;
    c.object = r.get<std::int32_t>();
    c.component = r.get<std::int32_t>();
    return c;
}

// One value of a field of kind `kind`; false when the file holds anything else.
bool getValue(Reader& r, FieldKind kind, ValueDesc& out) {
    const auto index = r.get<std::uint8_t>();
    // Checked before the value is read, because another type would have another length and throw
    // off everything after it.
    if (!r.ok() || index != alternativeFor(kind)) return false;
    switch (kind) {
        case FieldKind::Int: out = static_cast<int>(r.get<std::int32_t>()); break;
        case FieldKind::Float: out = r.get<float>(); break;
        case FieldKind::Bool: out = r.get<std::uint8_t>() != 0; break;
        case FieldKind::String: out = r.text(); break;
        case FieldKind::Vec3: out = getVec3(r); break;
        case FieldKind::Color: {
            Color c;
            c.r = r.get<float>(), c.g = r.get<float>(), c.b = r.get<float>(), c.a = r.get<float>();
            out = c;
            break;
        }
        case FieldKind::Object: out = ObjectRefDesc{r.get<std::int32_t>()}; break;
        case FieldKind::Component: out = getComponentRef(r); break;
        case FieldKind::Template: out = TemplateRef{r.text()}; break;
        case FieldKind::Binding: {
            BindingDesc b;
            b.target = getComponentRef(r);
            b.operation = r.text();
            const bool hasArgument = r.get<std::uint8_t>() != 0;
            const int argument = r.get<std::int32_t>();
            if (hasArgument) b.argument = argument;
            out = std::move(b);
            break;
        }
    }
    return r.ok();
}

// The component classes a description uses, each named once; components and fields
// are written by their place in this table and in their class's field list.
void putDesc(Writer& w, const SceneDesc& desc) {
    std::vector<const ClassInfo*> classes;
    std::map<const ClassInfo*, std::uint32_t> classIndex;
    for (const ObjectDesc& o : desc.objects)
        for (const ComponentDesc& c : o.components)
            if (classIndex.emplace(c.cls, static_cast<std::uint32_t>(classes.size())).second) classes.push_back(c.cls);
    w.put(static_cast<std::uint32_t>(classes.size()));
    for (const ClassInfo* cls : classes) w.text(cls->name);
    w.text(desc.name);
    w.put(static_cast<std::uint32_t>(desc.objects.size()));
    for (const ObjectDesc& o : desc.objects) {
        w.text(o.name);
        w.text(o.tag);
        w.put(static_cast<std::uint8_t>(o.active));
        w.put(static_cast<std::int32_t>(o.parent));
        putVec3(w, o.position);
        w.put(o.rotation.w), w.put(o.rotation.x), w.put(o.rotation.y), w.put(o.rotation.z);
        putVec3(w, o.scale);
        w.put(static_cast<std::uint32_t>(o.components.size()));
        for (const ComponentDesc& c : o.components) {
            w.put(classIndex[c.cls]);
            w.put(static_cast<std::uint8_t>(c.enabled));
            w.put(static_cast<std::uint32_t>(c.fields.size()));
            for (const FieldDesc& f : c.fields) {
                // The field's place is the distance from the start of its class's list, so f.field
                // must point into that very list and not at a copy.
                w.put(static_cast<std::uint32_t>(f.field - c.cls->fields.data()));
                w.put(static_cast<std::uint32_t>(f.values.size()));
                for (const ValueDesc& v : f.values) putValue(w, v);
            }
        }
    }
}

// A reference that names an object or component the description does not have.
bool refersInside(const SceneDesc& desc, const ComponentRefDesc& c, bool component) {
    // Returns true when the reference fits. An object of -1 refers to nothing and passes, whatever
    // its component says.
    if (c.object == -1) return true;
    if (c.object < 0 || static_cast<std::size_t>(c.object) >= desc.objects.size()) return false;
    if (!component) return true;
    const auto& list = desc.objects[static_cast<std::size_t>(c.object)].components;
    return c.component >= 0 && static_cast<std::size_t>(c.component) < list.size();
}

// Needs the whole description in place, since a reference may point to an object that comes later
// in the list.
bool referencesFit(const SceneDesc& desc) {
    for (const ObjectDesc& o : desc.objects)
        for (const ComponentDesc& c : o.components)
            for (const FieldDesc& f : c.fields)
                for (const ValueDesc& v : f.values) {
                    bool fits = true;
                    // An object reference has no component, so the 0 here is a filler that
                    // refersInside ignores when its last argument is false.
                    if (auto* obj = std::get_if<ObjectRefDesc>(&v)) fits = refersInside(desc, {obj->object, 0}, false);
                    if (auto* comp = std::get_if<ComponentRefDesc>(&v)) fits = refersInside(desc, *comp, true);
                    if (auto* bind = std::get_if<BindingDesc>(&v)) fits = refersInside(desc, bind->target, true);
                    if (!fits) return false;
                }
    return true;
}

std::shared_ptr<SceneDesc> getDesc(Reader& r) {
    std::vector<const ClassInfo*> classes(r.count(4));
    // Names are looked up among the classes registered now; one that is not found makes the whole
    // file unusable.
    for (const ClassInfo*& cls : classes)
        if (!(cls = Registry::instance().find(r.text()))) return nullptr;
    auto desc = std::make_shared<SceneDesc>();
    desc->name = r.text();
    // The least an object can take: 4 each for the lengths of name and tag, 1 for active, 4 for
    // parent, 12 for position, 16 for rotation, 12 for scale and 4 for the component count, 57 in
    // all. It must change with putDesc.
    const std::uint32_t objects = r.count(57);
    desc->objects.resize(objects);
    for (std::uint32_t i = 0; i < objects && r.ok(); ++i) {
        ObjectDesc& o = desc->objects[i];
        o.name = r.text();
        o.tag = r.text();
        o.active = r.get<std::uint8_t>() != 0;
        o.parent = r.get<std::int32_t>();
        // Requiring a smaller index also rules out cycles: object 0 can only have -1, and object 3
        // may have -1 to 2.
        if (o.parent < -1 || o.parent >= static_cast<int>(i)) return nullptr;  // parents come first
        o.position = getVec3(r);
        o.rotation.w = r.get<float>(), o.rotation.x = r.get<float>(), o.rotation.y = r.get<float>(),
        o.rotation.z = r.get<float>();
        o.scale = getVec3(r);
        // Nine bytes at least: 4 for the class number, 1 for enabled, 4 for the field count.
        const std::uint32_t components = r.count(9);
        o.components.resize(components);
        for (ComponentDesc& c : o.components) {
            const auto cls = r.get<std::uint32_t>();
            if (cls >= classes.size()) return nullptr;
            c.cls = classes[cls];
            c.enabled = r.get<std::uint8_t>() != 0;
            // Eight bytes at least: 4 for the field's place and 4 for the value count.
            const std::uint32_t fields = r.count(8);
            c.fields.resize(fields);
            for (FieldDesc& f : c.fields) {
                const auto field = r.get<std::uint32_t>();
                if (field >= c.cls->fields.size()) return nullptr;
                f.field = &c.cls->fields[field];
                const std::uint32_t values = r.count(1);
                // An array field may hold any number of values, including none; any other field
                // must have exactly one.
                if (!f.field->isArray && values != 1) return nullptr;
                f.values.resize(values);
                for (ValueDesc& v : f.values)
                    if (!getValue(r, f.field->kind, v)) return nullptr;
            }
        }
    }
    // Reads that failed along the way left zeros behind, so ok() is asked before the references
    // are followed.
    if (!r.ok() || !referencesFit(*desc)) return nullptr;
    return desc;
}

// Every field check that looks beyond the value's type, as the checker runs them; a name
// is asked about once.
bool fieldChecksPass(const SceneDesc& desc, const std::filesystem::path& assetsDir) {
    // The stamps cover just the listed inputs, so these checks run again on each load.
    FieldChecks checks(assetsDir);
    for (const ObjectDesc& o : desc.objects)
        for (const ComponentDesc& c : o.components)
            for (const FieldDesc& f : c.fields) {
                if (!f.field->check) continue;
                for (const ValueDesc& v : f.values)
                    if (!checks(*f.field, plainValue(v)).empty()) return false;
            }
    return true;
}

std::string hex(std::uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backwards, four bits at a time, so the result keeps its leading
    // zeros: 255 gives fourteen zeros and then ff.
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 15];
    return out;
}

}  // namespace

CheckedSceneCache::CheckedSceneCache(std::filesystem::path folder, std::filesystem::path assetsDir)
    : folder_(std::move(folder)), assetsDir_(std::move(assetsDir)) {
    // The path is part of both the file's name and its header, so it is made absolute and tidied:
    // two spellings such as "a/./b" and "a/b" then share one copy. If that fails, the path stays
    // as given.
    std::error_code ec;
    if (auto absolute = std::filesystem::absolute(assetsDir_, ec); !ec) assetsDir_ = absolute.lexically_normal();
}

std::filesystem::path CheckedSceneCache::fileFor(const std::string& name) const {
    // The folder's hash keeps same-named scenes of different assets folders apart in one cache
    // folder. The full path in the header settles the rare case of equal hashes.
    const std::string where = assetsDir_.string();
    return folder_ / (hex(fnv1a(where.data(), where.size())) + "-" + name + ".checked");
}

std::shared_ptr<const SceneDesc> CheckedSceneCache::load(const std::string& name) const {
    std::string bytes;
    // Shorter than the magic and the check sum together, 16 bytes, would make the subtraction
    // below wrap round.
    if (!readTextFile(fileFor(name), bytes) || bytes.size() < sizeof kMagic + sizeof(std::uint64_t)) return nullptr;
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t sum = 0;
    std::memcpy(&sum, bytes.data() + body, sizeof sum);
    // The sum is compared before any field is parsed, so a file cut short or altered on disk
    // normally stops here.
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || checksum(bytes.data(), body) != sum) return nullptr;

    Reader r(bytes.data() + sizeof kMagic, body - sizeof kMagic);
    // || works from left to right, so the three texts are read in the order store() wrote them.
    if (r.text() != programId() || r.text() != assetsDir_.string() || r.text() != name) return nullptr;
    // An input takes at least 36 bytes: 4 for the length of its name and 32 for the four numbers
    // of its stamp.
    const std::uint32_t inputs = r.count(36);
    for (std::uint32_t i = 0; i < inputs && r.ok(); ++i) {
        const std::string file = (assetsDir_ / r.text()).string();
        const Stamp kept = r.stamp();
        Stamp now;
        // An input that is gone, or differs in size, inode or modification time, makes the copy
        // stale.
        if (!r.ok() || !stampOf(file.c_str(), now) || !(now == kept)) return nullptr;
    }
    auto desc = getDesc(r);
    // Bytes left over mean that the reading did not match the writing, even if every value looked
    // right.
    if (!desc || !r.atEnd() || !fieldChecksPass(*desc, assetsDir_)) return nullptr;
    return desc;
}

void CheckedSceneCache::store(const std::string& name, const SceneDesc& desc,
                              const std::vector<std::string>& inputs) const {
    Writer w;
    for (char c : kMagic) w.put(c);
    w.text(programId());
    w.text(assetsDir_.string());
    w.text(name);
    // Collected before anything is written about them, because their count comes first and one
    // missing input abandons the store.
    std::vector<std::pair<std::string, Stamp>> stamps;
    for (const std::string& input : inputs) {
        Stamp s;
        if (!stampOf((assetsDir_ / input).string().c_str(), s)) return;  // gone already: keep nothing
        stamps.emplace_back(input, s);
    }
    w.put(static_cast<std::uint32_t>(stamps.size()));
    for (const auto& [input, s] : stamps) {
        w.text(input);
        w.stamp(s);
    }
    putDesc(w, desc);
    const std::string bytes = w.finish();

    std::error_code ec;
    // Failures from here on return without a word: they cost a later run the kept copy and nothing
    // else.
    std::filesystem::create_directories(folder_, ec);
    if (ec) return;
    // A name of its own for each writer, so runs at once never write into one file.
    static std::atomic<unsigned> written{0};
    const std::filesystem::path target = fileFor(name);
    std::filesystem::path temporary = target;
    // The part file lies beside its target, so the rename stays within one file system and
    // replaces an older copy in a single step. A reader sees the old file or the new one, not half
    // of either.
    temporary += "." + std::to_string(::getpid()) + "." + std::to_string(written++) + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing first flushes the buffered bytes, so an error such as a full disk shows in the
        // test that follows.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    // A rename that failed would leave the part file behind, and no later run would pick up that
    // name.
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace hw
