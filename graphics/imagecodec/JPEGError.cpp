#include "graphics/imagecodec/JPEGError.h"

#include <jerror.h>

namespace {

[[noreturn]] void JumpBack(j_common_ptr info)
{
    // The manager is the first member, so its address is the whole struct's.
    std::longjmp(reinterpret_cast<JPEGErrorExit*>(info->err)->jump, 1);
}

void Warn(j_common_ptr info, int level)
{
    // A truncated file would otherwise decode "successfully" with grey rows.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        JumpBack(info);
}

void Quiet(j_common_ptr) {}

} // namespace

jpeg_error_mgr* JPEGErrorExit::Install()
{
    jpeg_std_error(&manager);
    manager.error_exit = JumpBack;
    manager.emit_message = Warn;
    manager.output_message = Quiet;
    return &manager;
}
