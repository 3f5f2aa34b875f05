// The camera: whether the system has a video capture device, and a snapshot of it.
#pragma once
#include "platform/String.h"

// True when the system lists at least one video input device.
bool HasVideoCaptureDevice();
// Runs the camera dialog and saves the frame the user takes as a bitmap at the path; true
// when a frame was saved. The camera dialog is not there yet: nothing is saved.
bool CaptureVideoFrame(const CString& path);
