#pragma once

#include "core/objects/ObjectKind.h"

#include <QIcon>

// The icon of a kind of object in the object list and the Insert menu.
QIcon objectIcon(ObjectKind kind);
