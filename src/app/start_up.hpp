#pragma once
// What the game sets up once its engine runs, before the first scene loads.

namespace quorvel::app {

// Makes the persistent dispatch object "TaskMainThread", so that work other threads hand over
// (the consent SDK's callbacks) runs from the first frame on, even before any main-thread call.
void startUp();

}  // namespace quorvel::app
