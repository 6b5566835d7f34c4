// The entry points of the frame services, as the workbook's macro stubs call them.
#pragma once

#include <cstdint>

#include "frame/entry_point.h"

// Takes the workbook and returns a 32-bit status.
TORVANE_DECLARE_ENTRY(std::int32_t, SetThisWorkbook, SetThisWorkbook, (IDispatch * workbook));
TORVANE_DECLARE_ENTRY(void, TearDown, TearDown, ());
// The same entry the hand-over tests call: type 5 installs the procedure as the object factory.
TORVANE_DECLARE_ENTRY(std::uint32_t, z2go2evoq, z2go2evoq, (std::uint32_t type, void* procedure));

// Sheets.
TORVANE_DECLARE_ENTRY(void, q4azxk6wdy8phtv, q4azxk6wdy8phtv, (VARIANT * sheetName));
TORVANE_DECLARE_ENTRY(void, w1yhjz8cwvo, w1yhjz8cwvo, ());
TORVANE_DECLARE_ENTRY(void, g5br84l48v3, g5br84l48v3, ());
TORVANE_DECLARE_ENTRY(void, p5m86btbmg, p5m86btbmg, ());
// Takes two VARIANTs by pointer.
TORVANE_DECLARE_ENTRY(void, f1n0xq0a6j6lr, f1n0xq0a6j6lr, (VARIANT * first, VARIANT* second));
TORVANE_DECLARE_ENTRY(void, v2kpgo4h, v2kpgo4h, ());

// Forms.
TORVANE_DECLARE_ENTRY(VARIANT, a7h2a35cq, a7h2a35cq, ());
TORVANE_DECLARE_ENTRY(VARIANT, f1gpsbi5kz, f1gpsbi5kz, (VARIANT * formName));
TORVANE_DECLARE_ENTRY(VARIANT, z4hvh0qd2t, z4hvh0qd2t, ());
TORVANE_DECLARE_ENTRY(std::int16_t, f8faex0h, f8faex0h, ());
TORVANE_DECLARE_ENTRY(void, l0wv0ngadpmon, l0wv0ngadpmon, (VARIANT * formName));
// Takes the form by pointer to its IDispatch pointer.
TORVANE_DECLARE_ENTRY(void, v8wl4z6g7qexm8, v8wl4z6g7qexm8, (IDispatch * *form));
TORVANE_DECLARE_ENTRY(void, n7m7oria8j, n7m7oria8j, ());
TORVANE_DECLARE_ENTRY(void, o0wpfo8sub, o0wpfo8sub, ());
// The pointer argument is passed through and named unused.
TORVANE_DECLARE_ENTRY(void, n7nfvylul1seg, n7nfvylul1seg, (void* unused));
TORVANE_DECLARE_ENTRY(void, g5vc6lyp2c, g5vc6lyp2c, ());
TORVANE_DECLARE_ENTRY(void, f5velyfy76w3, f5velyfy76w3, (void* unused));

// Messages.
TORVANE_DECLARE_ENTRY(void, e0f61bj7af5w8, e0f61bj7af5w8, ());
TORVANE_DECLARE_ENTRY(void, n8u849geknofew4, n8u849geknofew4, ());
TORVANE_DECLARE_ENTRY(void, f6cpyks1g4kmtio, f6cpyks1g4kmtio, ());
TORVANE_DECLARE_ENTRY(void, d0m7fzr95k, d0m7fzr95k, (VARIANT * prompt, VARIANT* style));
TORVANE_DECLARE_ENTRY(void, n1hwzltg8yh618s, n1hwzltg8yh618s,
                      (VARIANT * prompt, VARIANT* style, std::int16_t* flag));
TORVANE_DECLARE_ENTRY(void, o2cxo23gol6n, o2cxo23gol6n,
                      (VARIANT * prompt, VARIANT* style, std::int16_t* flag));
// Takes the cancel flag and close mode by pointer.
TORVANE_DECLARE_ENTRY(void, k2quka3v4nafhk2, k2quka3v4nafhk2,
                      (std::int16_t * cancel, std::int16_t* closeMode));
// The widest message entry: prompt, style, flag and two further VARIANTs.
TORVANE_DECLARE_ENTRY(void, b8puqot7fmhwq, b8puqot7fmhwq,
                      (VARIANT * prompt, VARIANT* style, std::int16_t* flag, VARIANT* first,
                       VARIANT* second));
// This and the next two entries take a form alongside prompt and style.
TORVANE_DECLARE_ENTRY(void, w5hgogxhn1, w5hgogxhn1,
                      (IDispatch * *form, VARIANT* prompt, VARIANT* style));
TORVANE_DECLARE_ENTRY(void, g7m6dca2qmgp513, g7m6dca2qmgp513,
                      (IDispatch * *form, VARIANT* prompt, VARIANT* style));
TORVANE_DECLARE_ENTRY(void, f7el8kvr0q, f7el8kvr0q,
                      (IDispatch * *form, VARIANT* prompt, VARIANT* style));
// Takes a sheet name before prompt and style.
TORVANE_DECLARE_ENTRY(void, x6d28wnrxumpdp, x6d28wnrxumpdp,
                      (VARIANT * sheetName, VARIANT* prompt, VARIANT* style));
TORVANE_DECLARE_ENTRY(void, n5iwr4u21, n5iwr4u21, (VARIANT * prompt, VARIANT* style));
TORVANE_DECLARE_ENTRY(void, p4zvqt8wj9xre5v, p4zvqt8wj9xre5v, (VARIANT * prompt, VARIANT* style));
TORVANE_DECLARE_ENTRY(void, i5t1veigfb8lu, i5t1veigfb8lu, (VARIANT * prompt, VARIANT* style));
// Takes an answer VARIANT after prompt and style.
TORVANE_DECLARE_ENTRY(void, n3x52cpetlzj, n3x52cpetlzj,
                      (VARIANT * prompt, VARIANT* style, VARIANT* answer));

// Refocus and tips.
TORVANE_DECLARE_ENTRY(void, y6qky5pbwo, y6qky5pbwo,
                      (VARIANT * prompt, VARIANT* style, IDispatch** control));
TORVANE_DECLARE_ENTRY(void, x1x0cqufl7n, x1x0cqufl7n,
                      (VARIANT * prompt, VARIANT* style, IDispatch** control));
TORVANE_DECLARE_ENTRY(void, x3exbgxa74gsz6, x3exbgxa74gsz6, ());
TORVANE_DECLARE_ENTRY(void, j5bfxa0u0, j5bfxa0u0, ());
TORVANE_DECLARE_ENTRY(void, y4qk1f4t, y4qk1f4t, ());

// Clearing, activation, the screen and Fixed.
TORVANE_DECLARE_ENTRY(void, r5y5c6gxg, r5y5c6gxg, (IDispatch * *container));
// The clearing tests show this reaches only the controls inside the container passed, such as a
// MultiPage's pages.
TORVANE_DECLARE_ENTRY(void, r8tbcor5g5tq0, r8tbcor5g5tq0, (IDispatch * *container));
// The clearing tests show this empties inputs and unticks check boxes on every loaded form.
TORVANE_DECLARE_ENTRY(void, q1i815r7b, q1i815r7b, ());
// The clearing tests show this empties only combo box lists.
TORVANE_DECLARE_ENTRY(void, x8otg7dxb7pjy, x8otg7dxb7pjy, ());
TORVANE_DECLARE_ENTRY(void, e8x84wtozpc2utc, e8x84wtozpc2utc, (IDispatch * sheet));
// This and the next entry take a pixel count by pointer and return a VARIANT.
TORVANE_DECLARE_ENTRY(VARIANT, h3kiko4m63uspd, h3kiko4m63uspd, (std::int32_t * pixels));
TORVANE_DECLARE_ENTRY(VARIANT, n8jmn6p3efnsn7, n8jmn6p3efnsn7, (std::int32_t * pixels));
TORVANE_DECLARE_ENTRY(void, h6pw4za2g9qj, h6pw4za2g9qj,
                      (IDispatch * *form, std::int32_t* heightLimit, std::int32_t* widthLimit));
// The fixed-decimals tests show this returns the host's Fixed text and leaves the decimals
// unchanged.
TORVANE_DECLARE_ENTRY(VARIANT, m6u5f7sji7hczv, m6u5f7sji7hczv, (float number, float* decimals));

// The life cycle of fmProInf.
TORVANE_DECLARE_ENTRY(void, i3dxlrogskfxut0, i6upiyr2u7i8hx, (IDispatch * form));
TORVANE_DECLARE_ENTRY(void, g6ln9fcbxe5d4nq, r2qgq70vb4,
                      (IDispatch * form, std::int16_t* cancel, std::int16_t* closeMode));
TORVANE_DECLARE_ENTRY(void, s5aphj94l6ek, k4v8m5laiglgilz, (IDispatch * form));
