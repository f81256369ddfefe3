#pragma once
// The answer of a look-up kept for what it was asked of (`Key`) and the scene's structure
// version it was found at: asked again of the same thing at the same version, it is not
// looked up again. KeptTagFind and KeptComponent say why their answers hold that long.
#include <cstdint>

namespace hw {

template <class Key, class T> class KeptLookup {
public:
    template <class Find> T* get(const Key& key, std::uint64_t version, Find&& find) {
        if (key_ != &key || version_ != version) {
            found_ = find();
            key_ = &key;
            version_ = version;
        }
        return found_;
    }

private:
    const Key* key_ = nullptr;
    std::uint64_t version_ = 0;
    T* found_ = nullptr;
};

}  // namespace hw
