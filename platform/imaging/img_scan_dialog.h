// The scanner source dialog: a modal list of the scanners SANE finds, from which the user chooses
// the source later scans read (ImgScanSelectSource).
#pragma once

#include "platform/base/types.h"

class CWnd;

// The dialog's template and its list of sources.
constexpr UINT IMG_IDD_SCAN_SOURCE = 1541;
constexpr UINT IMG_IDC_SCAN_SOURCES = 1120;

// Shows the scanners with the chosen one (else the first) selected. "選択" makes the selected
// scanner the source: IMG_SUCCESS, or ImgScanSelectSource's code when it has gone meanwhile.
// "ｷｬﾝｾﾙ" keeps the choice: IMG_ERR_FAILURE. With no scanner found the dialog does not open: a
// message says so and the choice stays: IMG_ERR_NO_DEVICE.
int ImgScanSelectSourceDialog(CWnd* pOwner);
