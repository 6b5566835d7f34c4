// The spreadsheet host's object model, in memory: everything a host workbook
// or a test needs, in one include.
#pragma once

#include "application.h"
#include "application_parts.h"
#include "collection.h"
#include "pdf_export.h"
#include "range.h"
#include "workbook_file.h"
