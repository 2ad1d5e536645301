/*
 * Defines the virtual destructor, through which devices are deleted by base pointer.
 */
#include "PrintDevice.h"

PrintDevice::~PrintDevice() = default;
