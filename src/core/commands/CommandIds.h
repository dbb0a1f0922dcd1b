#pragma once

// The ids of the commands that merge with their predecessor (QUndoCommand::id).
namespace CommandIds {
enum : int { ChangeObject = 1, TypeQslNumber };
}
