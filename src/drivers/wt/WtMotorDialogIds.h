/*
 * Gives the motor dialog templates and the motor step and list tables one set of numbers, so that
 * a step reaches the control a template created for it. A control found in both dialogs keeps one
 * number, which lets the two step tables use the same constants, and a number changed here moves
 * the templates and the tables together. The send and receive buttons are the exception, as they
 * take over ids defined elsewhere.
 */
#pragma once
// The control ids of the motor dialogs; the WT1600 dialog shares the WT1800's
// ids where the two have the same control.

#include "drivers/wt/CWtWorkingCopyDlg.h"
#include "win/kernel/WinTypes.h"

constexpr UINT IDD_WT1800_MOTOR = 762;
constexpr UINT IDD_WT1600_MOTOR = 742;
constexpr int IDC_WT_MOTOR_ENABLE = 4067;
constexpr int IDC_WT_MOTOR_SPE_SCAL = 4058;
constexpr int IDC_WT_MOTOR_TORQ_SCAL = 4059;
constexpr int IDC_WT_MOTOR_PM_SCAL = 4060;
constexpr int IDC_WT_MOTOR_SPE_UNIT = 4061;
constexpr int IDC_WT_MOTOR_TORQ_UNIT = 4062;
constexpr int IDC_WT_MOTOR_PM_UNIT = 4063;
constexpr int IDC_WT_MOTOR_SPE_TYPE = 4053;
constexpr int IDC_WT_MOTOR_PRAN_LOW = 4054;
constexpr int IDC_WT_MOTOR_SPE_PRAN = 4055;
constexpr int IDC_WT_MOTOR_TORQ_TYPE = 4415;
constexpr int IDC_WT_MOTOR_SPE_RANGE = 4051;
constexpr int IDC_WT_MOTOR_TORQ_RANGE = 4052;
constexpr int IDC_WT_MOTOR_SPE_LSC_A = 4410;
constexpr int IDC_WT_MOTOR_SPE_LSC_B = 4411;
constexpr int IDC_WT_MOTOR_SPE_CALC = 4412;
constexpr int IDC_WT_MOTOR_TORQ_LSC_A = 4416;
constexpr int IDC_WT_MOTOR_TORQ_LSC_B = 4417;
constexpr int IDC_WT_MOTOR_TORQ_CALC = 4418;
constexpr int IDC_WT_MOTOR_LINE_FILTER = 4057;
constexpr int IDC_WT_MOTOR_SYNC = 4056;
constexpr int IDC_WT_MOTOR_SPE_PRAN_U = 4413;
constexpr int IDC_WT_MOTOR_SPE_PRAN_L = 4414;
constexpr int IDC_WT_MOTOR_TORQ_PRAN_U = 4419;
constexpr int IDC_WT_MOTOR_TORQ_PRAN_L = 4420;
constexpr int IDC_WT_MOTOR_TORQ_RVAL_U = 4421;
constexpr int IDC_WT_MOTOR_TORQ_RVAL_L = 4422;
constexpr int IDC_WT_MOTOR_TORQ_RFRQ_U = 4423;
constexpr int IDC_WT_MOTOR_TORQ_RFRQ_L = 4424;
constexpr int IDC_WT_MOTOR_SPE_PULS = 4064;
constexpr int IDC_WT_MOTOR_POLE = 4065;
constexpr int IDC_WT_MOTOR_SSP = 4066;
constexpr int IDC_WT_MOTOR_EANG_ENA = 4425;
constexpr int IDC_WT_MOTOR_EANG = 4426;
// Aliases of shared ids rather than numbers of their own, so a change to the shared ids carries
// over to both motor templates.
constexpr int IDC_WT_MOTOR_SEND = IDC_WT_SEND_TO_METER;
constexpr int IDC_WT_MOTOR_RECEIVE = IDC_WT_RECEIVE_FROM_METER;
