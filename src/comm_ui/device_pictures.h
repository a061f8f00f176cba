#pragma once
#include "image/device_table.h"

#include <QIcon>

namespace kamdex::comm_ui {

// The picture of a device group on the device selection buttons: a small front panel drawn in
// the group's own colour and label; an empty slot has an empty picture.
QIcon DeviceGroupPicture(TPictureGroup group);

} // namespace kamdex::comm_ui
