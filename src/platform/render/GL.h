// Global draw state a render pass may flip (a mirror inverts face culling
// while its reflected camera draws). The desktop renderer reads it per pass.
#pragma once

namespace platform {

class GL {
public:
    static inline bool invertCulling = false;
};

}  // namespace platform
