// The USB driver library that must stand beside libtmctl.so. The line to a USB
// meter is the kernel's device node, so nothing calls into it; it answers
// whether it is there.

extern "C" __attribute__((visibility("default"))) int YkmUsbPresent()
{
    return 1;
}
