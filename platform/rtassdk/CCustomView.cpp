/*
 * Construction and destruction add nothing; the base class frees the children.
 */
#include "platform/rtassdk/CCustomView.h"

CCustomView::CCustomView() = default;

CCustomView::~CCustomView() = default;
