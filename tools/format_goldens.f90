! format_goldens.f90: what gfortran writes and reads with edit descriptors and with
! list-directed input; the tables the C++ file layer is tested against.
!
! Run by tools/gen_format_goldens.sh; writes three tables into the folder given as the
! first argument:
!   format_goldens.tsv        formatted and list-directed output
!   format_input_goldens.tsv  formatted input
!   list_input_goldens.tsv    list-directed input
! Every output is written to a real file and read back byte for byte, so record ends,
! trailing blanks and a missing final newline are what a sequential file gets.
module goldens
  implicit none
  character(len=*), parameter :: tmp = 'format_goldens.tmp'
  character(len=1), parameter :: tab = achar(9)
  integer, parameter :: tout = 21, tin = 22, tlist = 23
  character(len=:), allocatable :: cur_recs  ! input records of the case being read
  ! Places that input cases read into, preset to recognisable values.
  integer :: i1, i2, i3, i4
  integer(8) :: k1
  real :: x1, x2, x3
  double precision :: d1, d2
  logical :: l1, l2, l3
  character(len=6) :: c1
  character(len=8) :: c8a, c8b
  character(len=3) :: c3
contains

  subroutine start_out()
    open(10, file=tmp, status='replace', form='formatted', access='sequential')
  end subroutine

  ! The file just written, with each newline shown as '|'.
  function slurp() result(s)
    character(len=:), allocatable :: s
    integer :: n, i
    close(10)
    open(11, file=tmp, access='stream', form='unformatted', status='old')
    inquire(11, size=n)
    allocate(character(len=n) :: s)
    if (n > 0) read(11) s
    close(11, status='delete')
    do i = 1, n
      if (s(i:i) == achar(10)) s(i:i) = '|'
    end do
  end function

  subroutine emit(kind, value, fmt)
    character(len=*), intent(in) :: kind, value, fmt
    character(len=:), allocatable :: s
    s = slurp()
    write(tout, '(7a)') kind, tab, value, tab, fmt, tab, s
  end subroutine

  subroutine out_r4(v, desc)
    character(len=*), intent(in) :: v, desc
    real :: x
    read(v, *) x
    call start_out()
    write(10, '(' // desc // ')') x
    call emit('r4', v, '(' // desc // ')')
  end subroutine

  subroutine out_r8(v, desc)
    character(len=*), intent(in) :: v, desc
    double precision :: x
    read(v, *) x
    call start_out()
    write(10, '(' // desc // ')') x
    call emit('r8', v, '(' // desc // ')')
  end subroutine

  subroutine out_i4(v, desc)
    character(len=*), intent(in) :: v, desc
    integer :: x
    read(v, *) x
    call start_out()
    write(10, '(' // desc // ')') x
    call emit('i4', v, '(' // desc // ')')
  end subroutine

  subroutine out_i8(v, desc)
    character(len=*), intent(in) :: v, desc
    integer(8) :: x
    read(v, *) x
    call start_out()
    write(10, '(' // desc // ')') x
    call emit('i8', v, '(' // desc // ')')
  end subroutine

  subroutine out_l(v, desc)
    character(len=*), intent(in) :: v, desc
    logical :: x
    x = v == 'T'
    call start_out()
    write(10, '(' // desc // ')') x
    call emit('l', v, '(' // desc // ')')
  end subroutine

  subroutine out_a(v, desc)
    character(len=*), intent(in) :: v, desc
    call start_out()
    write(10, '(' // desc // ')') v
    call emit('a', v, '(' // desc // ')')
  end subroutine

  ! --- input -------------------------------------------------------------------------

  subroutine reset()
    i1 = -999; i2 = -999; i3 = -999; i4 = -999; k1 = -999
    x1 = -999; x2 = -999; x3 = -999; d1 = -999; d2 = -999
    l1 = .false.; l2 = .false.; l3 = .false.
    c1 = 'zzzzzz'; c8a = 'zzzzzzzz'; c8b = 'zzzzzzzz'; c3 = 'zzz'
  end subroutine

  ! Writes `recs` (records separated by '|') to a file and opens it for reading.
  subroutine prep(recs)
    character(len=*), intent(in) :: recs
    integer :: a, b
    cur_recs = recs
    call reset()
    open(10, file=tmp, status='replace', form='formatted', access='sequential')
    a = 1
    do
      b = index(recs(a:), '|')
      if (b == 0) then
        write(10, '(a)') recs(a:)
        exit
      end if
      write(10, '(a)') recs(a:a + b - 2)
      a = a + b
    end do
    close(10)
    open(10, file=tmp, status='old', form='formatted', access='sequential', action='read')
  end subroutine

  function status_word(ios) result(s)
    integer, intent(in) :: ios
    character(len=:), allocatable :: s
    if (ios == 0) then
      s = 'ok'
    else if (ios < 0) then
      s = 'eof'
    else
      s = 'err'
    end if
  end function

  subroutine done_in(fmt, places, ios, values)
    character(len=*), intent(in) :: fmt, places, values
    integer, intent(in) :: ios
    close(10, status='delete')
    write(tin, '(9a)') cur_recs, tab, fmt, tab, places, tab, status_word(ios), tab, values
  end subroutine

  subroutine done_list(places, ios, values)
    character(len=*), intent(in) :: places, values
    integer, intent(in) :: ios
    close(10, status='delete')
    write(tlist, '(7a)') cur_recs, tab, places, tab, status_word(ios), tab, values
  end subroutine

  function si(v) result(s)
    integer, intent(in) :: v
    character(len=:), allocatable :: s
    character(len=40) :: b
    write(b, '(i0)') v
    s = trim(b)
  end function

  function si8(v) result(s)
    integer(8), intent(in) :: v
    character(len=:), allocatable :: s
    character(len=40) :: b
    write(b, '(i0)') v
    s = trim(b)
  end function

  ! Reals with enough digits to give back the same value.
  function sr4(v) result(s)
    real, intent(in) :: v
    character(len=:), allocatable :: s
    character(len=60) :: b
    write(b, '(es16.8e3)') v
    s = trim(adjustl(b))
  end function

  function sr8(v) result(s)
    double precision, intent(in) :: v
    character(len=:), allocatable :: s
    character(len=60) :: b
    write(b, '(es25.16e3)') v
    s = trim(adjustl(b))
  end function

  function sl(v) result(s)
    logical, intent(in) :: v
    character(len=1) :: s
    s = merge('T', 'F', v)
  end function

  function sa(v) result(s)
    character(len=*), intent(in) :: v
    character(len=:), allocatable :: s
    s = '[' // v // ']'
  end function
end module goldens

program format_goldens
  use goldens
  implicit none
  character(len=512) :: dir
  character(len=16), parameter :: r4v(33) = [character(len=16) :: &
    '0', '-0.0', '0.1', '0.09999996', '999999.5', '1.0e6', '-69.69', '1.0e-40', '3.4e38', &
    '0.125', '2.5', '3.5', '0.5', '-0.5', 'NaN', 'Inf', '-Inf', '1.0', '9.99996', '123.456', &
    '-0.001', '0.0005', '99999.5', '1.0e10', '1.0e-5', '0.95', '0.05', '-9.96', '0.0995', &
    '0.09995', '999.9999', '1.17549435e-38', '-1234567.0']
  character(len=12), parameter :: r4d(37) = [character(len=12) :: &
    'F8.2', 'F10.5', 'F4.3', 'F3.0', 'F0.3', 'F0.0', 'F5.2', 'F4.1', 'F12.0', 'E12.5', 'E13.5', &
    'E14.6', 'E10.3E3', 'E9.3', 'E12.5E1', 'ES12.4', 'EN12.3', 'D15.7', 'G13.5', 'G14.6', &
    'G15.4', 'G17.9', 'G10.3', 'G0', 'G0.3', '1PE12.5', '1PG13.5', 'SP,F8.2', 'SP,E12.4', &
    '2PF8.3', '-1PE12.5', '3PE12.5', 'G12.4E3', 'E0.4', '1PG0', 'G0.12', 'G6.1']
  character(len=24), parameter :: r8v(18) = [character(len=24) :: &
    '0.1', '1.0d-100', '1.0d-101', '1.0d300', '-69.69', '0.125', '2.5', '1.0d16', '1.0d17', &
    '123456789.123', 'NaN', '-Inf', '9.999999999999999d22', '0.3', '4.9d-324', &
    '1.7976931348623157d308', '-0.0', '0.0']
  character(len=12), parameter :: r8d(17) = [character(len=12) :: &
    'F8.2', 'F30.10', 'E12.5', 'E25.16', 'E12.5E4', 'D24.16', 'ES25.16E3', 'EN15.4', 'G13.5', &
    'G25.17', 'G0', 'G0.5', 'F0.5', '1PE25.16', 'E11.5', 'E0.20', '2PG0']
  character(len=12), parameter :: i4v(10) = [character(len=12) :: &
    '0', '-1', '5', '99999', '100000', '-2147483648', '2147483647', '255', '-42', '7']
  character(len=8), parameter :: i4d(17) = [character(len=8) :: &
    'I5', 'I6', 'I0', 'I3.2', 'I12', 'I10.8', 'I0.3', 'I5.0', 'B0', 'B12.10', 'O12', 'Z8', &
    'Z0', 'G13.5', 'G0', 'SP,I5', 'I1']
  character(len=20), parameter :: i8v(5) = [character(len=20) :: &
    '0', '-1', '9223372036854775807', '-9223372036854775807', '4294967296']
  character(len=8), parameter :: i8d(6) = [character(len=8) :: 'I20', 'I0', 'Z0', 'B0', 'O0', 'G0']
  character(len=8), parameter :: ld(5) = [character(len=8) :: 'L3', 'L1', 'L0', 'G5.2', 'G0']
  character(len=8), parameter :: ad(6) = [character(len=8) :: 'A5', 'A', 'A3', 'A1', 'G10.3', 'G0']
  character(len=8), parameter :: av(4) = [character(len=8) :: 'abc', 'abcdefgh', '', 'a b']
  integer :: i, j, ios
  real :: xnan, xinf
  double precision :: dnan, dden
  character(len=20) :: f

  call get_command_argument(1, dir)
  if (len_trim(dir) == 0) dir = '.'
  open(tout, file=trim(dir) // '/format_goldens.tsv', status='replace')
  open(tin, file=trim(dir) // '/format_input_goldens.tsv', status='replace')
  open(tlist, file=trim(dir) // '/list_input_goldens.tsv', status='replace')

  write(tout, '(a)') '# What gfortran 12 writes; made by tools/gen_format_goldens.sh, do not edit.'
  write(tout, '(a)') '# Columns: kind, value, format, expected. kind r4/r8 (real of 4/8 bytes, value as read by'
  write(tout, '(a)') '# strtof/strtod), i4/i8, l (T or F), a (text), multi and list (items separated by ";",'
  write(tout, '(a)') '# each kind:value). Expected: the bytes of the file written, each newline shown as "|";'
  write(tout, '(a)') '# no "|" at the end means the last record was left open ($ or \ in the format).'

  ! --- one value, one descriptor ------------------------------------------------------
  do i = 1, size(r4v)
    do j = 1, size(r4d)
      call out_r4(trim(r4v(i)), trim(r4d(j)))
    end do
  end do
  do i = 1, size(r8v)
    do j = 1, size(r8d)
      call out_r8(trim(r8v(i)), trim(r8d(j)))
    end do
  end do
  do i = 1, size(i4v)
    do j = 1, size(i4d)
      call out_i4(trim(i4v(i)), trim(i4d(j)))
    end do
  end do
  do i = 1, size(i8v)
    do j = 1, size(i8d)
      call out_i8(trim(i8v(i)), trim(i8d(j)))
    end do
  end do
  do j = 1, size(ld)
    call out_l('T', trim(ld(j)))
    call out_l('F', trim(ld(j)))
  end do
  do i = 1, size(av)
    do j = 1, size(ad)
      call out_a(trim(av(i)), trim(ad(j)))
    end do
  end do
  call out_a('a b ', 'A6')
  call out_a('a b ', 'A')

  ! --- several items, records, positions, reversion -----------------------------------
  call start_out(); write(10, '(1x,a,i6)') 'Total', 42
  call emit('multi', 'a:Total;i4:42', '(1x,a,i6)')
  call start_out(); write(10, '(a,5x,a,tl3,a)') 'abc', 'def', 'Z'
  call emit('multi', 'a:abc;a:def;a:Z', '(a,5x,a,tl3,a)')
  call start_out(); write(10, '(a,t2,a)') 'abcdef', 'Z'
  call emit('multi', 'a:abcdef;a:Z', '(a,t2,a)')
  call start_out(); write(10, '(i5,/)') 1
  call emit('multi', 'i4:1', '(i5,/)')
  call start_out(); write(10, '(i5/)') 1, 2
  call emit('multi', 'i4:1;i4:2', '(i5/)')
  call start_out(); write(10, '(2(i2,1x),a)') 1, 2, 'a', 3, 4, 'b', 5
  call emit('multi', 'i4:1;i4:2;a:a;i4:3;i4:4;a:b;i4:5', '(2(i2,1x),a)')
  call start_out(); write(10, '(i2,(i3,:,"x"))') 1, 2, 3, 4
  call emit('multi', 'i4:1;i4:2;i4:3;i4:4', '(i2,(i3,:,"x"))')
  call start_out(); write(10, '(i2,2(i3,"y"))') 1, 2, 3, 4
  call emit('multi', 'i4:1;i4:2;i4:3;i4:4', '(i2,2(i3,"y"))')
  call start_out(); write(10, '(i2,2(i3,"y"),("z",i1))') 1, 2, 3, 4, 5, 6, 7
  call emit('multi', 'i4:1;i4:2;i4:3;i4:4;i4:5;i4:6;i4:7', '(i2,2(i3,"y"),("z",i1))')
  call start_out(); write(10, '("a",:,"b",i1)')
  call emit('multi', '', '("a",:,"b",i1)')
  call start_out(); write(10, '("a","b",i1)')
  call emit('multi', '', '("a","b",i1)')
  call start_out(); write(10, '(i5)')
  call emit('multi', '', '(i5)')
  call start_out(); write(10, '()')
  call emit('multi', '', '()')
  call start_out(); write(10, '(3/)')
  call emit('multi', '', '(3/)')
  call start_out(); write(10, '(/)')
  call emit('multi', '', '(/)')
  call start_out(); write(10, '(1x,"ab"2x4Hcd e/"q")')
  call emit('multi', '', '(1x,"ab"2x4Hcd e/"q")')
  call start_out(); write(10, '(a,1x,$)') 'Prompt:'
  call emit('multi', 'a:Prompt:', '(a,1x,$)')
  call start_out(); write(10, '(a,$)') 'Go '
  call emit('multi', 'a:Go ', '(a,$)')
  call start_out(); write(10, '(a,i5,$)') 'x'
  call emit('multi', 'a:x', '(a,i5,$)')
  call start_out(); write(10, '(a,t10,$)') 'y'
  call emit('multi', 'a:y', '(a,t10,$)')
  call start_out(); write(10, '(i3,/,a,$)') 1, 'two'
  call emit('multi', 'i4:1;a:two', '(i3,/,a,$)')
  call start_out(); write(10, '(''It''''s'',1x,a)') 'ok'
  call emit('multi', 'a:ok', '(''It''''s'',1x,a)')
  call start_out(); write(10, '("say ""hi""",i3)') 5
  call emit('multi', 'i4:5', '("say ""hi""",i3)')
  call start_out(); write(10, '(3i4)') 1, 2, 3, 4, 5, 6, 7
  call emit('multi', 'i4:1;i4:2;i4:3;i4:4;i4:5;i4:6;i4:7', '(3i4)')
  call start_out(); write(10, '(i3,2(1x,f5.1))') 1, 1.5, 2.5, 3.5, 4.5, 5.5
  call emit('multi', 'i4:1;r4:1.5;r4:2.5;r4:3.5;r4:4.5;r4:5.5', '(i3,2(1x,f5.1))')
  call start_out(); write(10, '(2(i2),/,a)') 1, 2, 'x', 3
  call emit('multi', 'i4:1;i4:2;a:x;i4:3', '(2(i2),/,a)')
  call start_out(); write(10, '(4G14.6)') 1.0, 2.0
  call emit('multi', 'r4:1.0;r4:2.0', '(4G14.6)')
  call start_out(); write(10, '(1x,3g12.4)') 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0
  call emit('multi', 'r4:1.0;r4:2.0;r4:3.0;r4:4.0;r4:5.0;r4:6.0;r4:7.0', '(1x,3g12.4)')
  call start_out(); write(10, '(I5, 6G13.5, 3I5)') 1, 0.5, -1.5, 1.0e6, 1.0e-3, 0.0, 123.456, 7, 8, 9
  call emit('multi', 'i4:1;r4:0.5;r4:-1.5;r4:1.0e6;r4:1.0e-3;r4:0.0;r4:123.456;i4:7;i4:8;i4:9', &
            '(I5, 6G13.5, 3I5)')
  call start_out(); write(10, '(I8,''G16.6)'')') 5
  call emit('multi', 'i4:5', '(I8,''G16.6)'')')
  call start_out(); write(10, '(sp,i3,ss,i3,s,i3)') 1, 2, 3
  call emit('multi', 'i4:1;i4:2;i4:3', '(sp,i3,ss,i3,s,i3)')
  call start_out(); write(10, '(bn,bz,i3)') 5
  call emit('multi', 'i4:5', '(bn,bz,i3)')
  call start_out(); write(10, '(1p,e12.4,f8.3,0p,e12.4)') 1.5, 1.5, 1.5
  call emit('multi', 'r4:1.5;r4:1.5;r4:1.5', '(1p,e12.4,f8.3,0p,e12.4)')
  call start_out(); write(10, '(1pe12.4,g12.4,g12.4)') 1.5e10, 1.5e10, 1.5
  call emit('multi', 'r4:1.5e10;r4:1.5e10;r4:1.5', '(1pe12.4,g12.4,g12.4)')
  call start_out(); write(10, '(2pf8.3,e12.4)') 1.5, 1.5
  call emit('multi', 'r4:1.5;r4:1.5', '(2pf8.3,e12.4)')
  call start_out(); write(10, '(1P3E11.3)') 1.0, 2.0, 3.0
  call emit('multi', 'r4:1.0;r4:2.0;r4:3.0', '(1P3E11.3)')
  call start_out(); write(10, '(t5,a,t1,a)') 'xyz', 'ab'
  call emit('multi', 'a:xyz;a:ab', '(t5,a,t1,a)')
  call start_out(); write(10, '(a,tr3,a,tl10,a)') 'abc', 'd', 'Z'
  call emit('multi', 'a:abc;a:d;a:Z', '(a,tr3,a,tl10,a)')
  call start_out(); write(10, '(a3,a)') 'abcdef', 'gh'
  call emit('multi', 'a:abcdef;a:gh', '(a3,a)')
  call start_out(); write(10, '(2a)') 'x', 'y', 'z'
  call emit('multi', 'a:x;a:y;a:z', '(2a)')
  call start_out(); write(10, '(i5,:,"never")') 7
  call emit('multi', 'i4:7', '(i5,:,"never")')
  call start_out(); write(10, '(i5,"tail")') 7
  call emit('multi', 'i4:7', '(i5,"tail")')
  call start_out(); write(10, '(5x)')
  call emit('multi', '', '(5x)')
  call start_out(); write(10, '(2(a,1x),i2)') 'p', 'q', 3, 'r', 's', 4
  call emit('multi', 'a:p;a:q;i4:3;a:r;a:s;i4:4', '(2(a,1x),i2)')
  call start_out(); write(10, '(i1,(i1,2(i1,"-")))') 1, 2, 3, 4, 5, 6, 7, 8
  call emit('multi', 'i4:1;i4:2;i4:3;i4:4;i4:5;i4:6;i4:7;i4:8', '(i1,(i1,2(i1,"-")))')
  call start_out(); write(10, '(i1,2(i1,3(i1)))') 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2
  call emit('multi', 'i4:1;i4:2;i4:3;i4:4;i4:5;i4:6;i4:7;i4:8;i4:9;i4:1;i4:2', '(i1,2(i1,3(i1)))')
  call start_out(); write(10, '( 2 x , i 3 , a )') 42, 'z'
  call emit('multi', 'i4:42;a:z', '( 2 x , i 3 , a )')
  call start_out(); write(10, '(e12.5e4,1x,d10.3)') 1.0e-5, 2.5d0
  call emit('multi', 'r4:1.0e-5;r8:2.5', '(e12.5e4,1x,d10.3)')
  call start_out(); write(10, '(a,f0.2,a)') '[', 3.14159, ']'
  call emit('multi', 'a:[;r4:3.14159;a:]', '(a,f0.2,a)')
  call start_out(); write(10, '(l2,l0)') .true., .false.
  call emit('multi', 'l:T;l:F', '(l2,l0)')
  call start_out(); write(10, '(i2,t1,i1)') 55, 7
  call emit('multi', 'i4:55;i4:7', '(i2,t1,i1)')
  call start_out(); write(10, '(2G13.5)') 5, -5
  call emit('multi', 'i4:5;i4:-5', '(2G13.5)')
  call start_out(); write(10, '(A,G13.5,2X,A)') 'v=', 2.5, 'm'
  call emit('multi', 'a:v=;r4:2.5;a:m', '(A,G13.5,2X,A)')
  call start_out(); write(10, '(F6.1, G15.6)') 12.25, 0.001234567
  call emit('multi', 'r4:12.25;r4:0.001234567', '(F6.1, G15.6)')
  call start_out(); write(10, '(3(1x,f6.2))') 1.0, 2.0, 3.0, 4.0
  call emit('multi', 'r4:1.0;r4:2.0;r4:3.0;r4:4.0', '(3(1x,f6.2))')
  call start_out(); write(10, '(/,1x,a,/)') 'mid'
  call emit('multi', 'a:mid', '(/,1x,a,/)')
  call start_out(); write(10, '(a,2/,a)') 'one', 'two'
  call emit('multi', 'a:one;a:two', '(a,2/,a)')
  call start_out(); write(10, '(a/a)') 'one', 'two'
  call emit('multi', 'a:one;a:two', '(a/a)')
  call start_out(); write(10, '(a:a)') 'one'
  call emit('multi', 'a:one', '(a:a)')
  call start_out(); write(10, '(10x,a,t3,i2)') 'end', 12
  call emit('multi', 'a:end;i4:12', '(10x,a,t3,i2)')
  call start_out(); write(10, '(i3,5x,tl2,i3)') 1, 2
  call emit('multi', 'i4:1;i4:2', '(i3,5x,tl2,i3)')
  call start_out(); write(10, '(A1,6X,A,1X,A)') '*', 'NAME', 'VALUE'
  call emit('multi', 'a:*;a:NAME;a:VALUE', '(A1,6X,A,1X,A)')

  ! --- list-directed output -----------------------------------------------------------
  xnan = 0.0; xinf = huge(xinf)
  call start_out(); write(10, *) 1.0, 2.0d0, 3, 4_8, .true., 'abc', 'def', 1.5, 'x', 7
  call emit('list', 'r4:1.0;r8:2.0;i4:3;i8:4;l:T;a:abc;a:def;r4:1.5;a:x;i4:7', '*')
  call start_out(); write(10, *) 'abc', 'def'
  call emit('list', 'a:abc;a:def', '*')
  call start_out(); write(10, *) 0.1, 1.0e10, 1.0e-10, -0.0, 1.0e30, 123456789.0
  call emit('list', 'r4:0.1;r4:1.0e10;r4:1.0e-10;r4:-0.0;r4:1.0e30;r4:123456789.0', '*')
  call start_out(); write(10, *) 0.1d0, 1.0d10, 1.0d-10, -0.0d0, 1.0d300, 123456789.0d0
  call emit('list', 'r8:0.1;r8:1.0e10;r8:1.0e-10;r8:-0.0;r8:1.0e300;r8:123456789.0', '*')
  call start_out(); write(10, *) 0.0, 1.0e-40, 3.4e38, 1.0e8, 1.0e9, 0.01, 99999999.0, 999999999.0
  call emit('list', 'r4:0.0;r4:1.0e-40;r4:3.4e38;r4:1.0e8;r4:1.0e9;r4:0.01;r4:99999999.0;r4:999999999.0', '*')
  f = '4.9e-324'
  read(f, *) dden
  call start_out(); write(10, *) 0.0d0, dden, 1.0d16, 1.0d17, 0.3d0, 1.0d-100, 99999999999999999.0d0
  call emit('list', 'r8:0.0;r8:4.9e-324;r8:1.0e16;r8:1.0e17;r8:0.3;r8:1.0e-100;r8:99999999999999999.0', '*')
  call start_out(); write(10, *) 0.099999999, 0.0999999, 0.09999999999999999d0, 0.5, -2.5
  call emit('list', 'r4:0.099999999;r4:0.0999999;r8:0.09999999999999999;r4:0.5;r4:-2.5', '*')
  call start_out(); write(10, *) 0, -1, 2147483647, -2147483647
  call emit('list', 'i4:0;i4:-1;i4:2147483647;i4:-2147483647', '*')
  call start_out(); write(10, *) -9223372036854775807_8, 0_8, 12345_8
  call emit('list', 'i8:-9223372036854775807;i8:0;i8:12345', '*')
  call start_out(); write(10, *) .true., .false., .true.
  call emit('list', 'l:T;l:F;l:T', '*')
  call start_out(); write(10, *) 'a b', ' c', 'd '
  call emit('list', 'a:a b;a: c;a:d ', '*')
  call start_out(); write(10, *) 'x=', 1.5, 'y=', 2, 'z=', .false.
  call emit('list', 'a:x=;r4:1.5;a:y=;i4:2;a:z=;l:F', '*')
  call start_out(); write(10, *) 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0
  call emit('list', 'r4:1.0;r4:2.0;r4:3.0;r4:4.0;r4:5.0;r4:6.0;r4:7.0;r4:8.0;r4:9.0;r4:10.0;r4:11.0;r4:12.0', '*')
  call start_out(); write(10, *) 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
  call emit('list', 'i4:1;i4:2;i4:3;i4:4;i4:5;i4:6;i4:7;i4:8;i4:9;i4:10', '*')
  call start_out(); write(10, *)
  call emit('list', '', '*')
  call start_out(); write(10, *) ''
  call emit('list', 'a:', '*')
  call start_out(); write(10, *) 'Value:', 3.25d0, 'and', -7
  call emit('list', 'a:Value:;r8:3.25;a:and;i4:-7', '*')
  xnan = ieee_nan(); xinf = ieee_inf()
  call start_out(); write(10, *) xnan, xinf, -xinf
  call emit('list', 'r4:NaN;r4:Inf;r4:-Inf', '*')
  dnan = xnan
  call start_out(); write(10, *) dnan, dble(xinf), -dble(xinf)
  call emit('list', 'r8:NaN;r8:Inf;r8:-Inf', '*')
  call start_out(); write(10, *) -69.69, 1.0e6, 999999.5, 0.125, 1.17549435e-38, -1.0e-5
  call emit('list', 'r4:-69.69;r4:1.0e6;r4:999999.5;r4:0.125;r4:1.17549435e-38;r4:-1.0e-5', '*')
  call start_out(); write(10, *) -69.69d0, 1.0d6, 2.5d-5, 1.7976931348623157d308, 123456789012345678.0d0
  call emit('list', 'r8:-69.69;r8:1.0e6;r8:2.5e-5;r8:1.7976931348623157e308;r8:123456789012345678.0', '*')

  ! --- formatted input ----------------------------------------------------------------
  write(tin, '(a)') '# What gfortran 12 reads with edit descriptors; made by tools/gen_format_goldens.sh.'
  write(tin, '(a)') '# Columns: records (separated by "|"), format, places (i4 int, i8 64-bit int, r4 float,'
  write(tin, '(a)') '# r8 double, l logical, aN text of declared length N), status (ok, eof, err),'
  write(tin, '(a)') '# values after the read separated by ";" (texts in [ ]). Places start as -999 (numbers),'
  write(tin, '(a)') '# F (logicals) and z... (texts). Read from a sequential file.'
  call prep('12345678'); read(10, '(i3,f4.1)', iostat=ios) i1, x1
  call done_in('(i3,f4.1)', 'i4;r4', ios, si(i1) // ';' // sr4(x1))
  call prep('123'); read(10, '(f5.2)', iostat=ios) x1
  call done_in('(f5.2)', 'r4', ios, sr4(x1))
  call prep('1.5-3'); read(10, '(e10.2)', iostat=ios) x1
  call done_in('(e10.2)', 'r4', ios, sr4(x1))
  call prep('15-3'); read(10, '(e10.2)', iostat=ios) x1
  call done_in('(e10.2)', 'r4', ios, sr4(x1))
  call prep('1.5D3'); read(10, '(d10.2)', iostat=ios) d1
  call done_in('(d10.2)', 'r8', ios, sr8(d1))
  call prep('1.5e+3'); read(10, '(f8.0)', iostat=ios) x1
  call done_in('(f8.0)', 'r4', ios, sr4(x1))
  call prep('  1 2 '); read(10, '(i6)', iostat=ios) i1
  call done_in('(i6)', 'i4', ios, si(i1))
  call prep('12  '); read(10, '(bz,i4)', iostat=ios) i1
  call done_in('(bz,i4)', 'i4', ios, si(i1))
  call prep('12'); read(10, '(bz,i4)', iostat=ios) i1
  call done_in('(bz,i4)', 'i4', ios, si(i1))
  call prep('1 5'); read(10, '(bz,f3.1)', iostat=ios) x1
  call done_in('(bz,f3.1)', 'r4', ios, sr4(x1))
  call prep('1,2'); read(10, '(2i5)', iostat=ios) i1, i2
  call done_in('(2i5)', 'i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('1.5,2.5'); read(10, '(2f10.0)', iostat=ios) x1, x2
  call done_in('(2f10.0)', 'r4;r4', ios, sr4(x1) // ';' // sr4(x2))
  call prep('   .t'); read(10, '(l5)', iostat=ios) l1
  call done_in('(l5)', 'l', ios, sl(l1))
  call prep(' .FALSE.'); read(10, '(l8)', iostat=ios) l1
  call done_in('(l8)', 'l', ios, sl(l1))
  call prep('TF'); read(10, '(2l1)', iostat=ios) l1, l2
  call done_in('(2l1)', 'l;l', ios, sl(l1) // ';' // sl(l2))
  call prep('  x'); read(10, '(l3)', iostat=ios) l1
  call done_in('(l3)', 'l', ios, sl(l1))
  call prep('   '); read(10, '(l3)', iostat=ios) l1
  call done_in('(l3)', 'l', ios, sl(l1))
  call prep('true'); read(10, '(l4)', iostat=ios) l1
  call done_in('(l4)', 'l', ios, sl(l1))
  call prep('abcdefgh'); read(10, '(a8)', iostat=ios) c1
  call done_in('(a8)', 'a6', ios, sa(c1))
  call prep('abcdefgh'); read(10, '(a3)', iostat=ios) c1
  call done_in('(a3)', 'a6', ios, sa(c1))
  call prep('abcdefgh'); read(10, '(a)', iostat=ios) c1
  call done_in('(a)', 'a6', ios, sa(c1))
  call prep('ab'); read(10, '(a6)', iostat=ios) c1
  call done_in('(a6)', 'a6', ios, sa(c1))
  call prep('abcd'); read(10, '(a8)', iostat=ios) c1
  call done_in('(a8)', 'a6', ios, sa(c1))
  call prep('abcdefgh'); read(10, '(a2,a)', iostat=ios) c1, c3
  call done_in('(a2,a)', 'a6;a3', ios, sa(c1) // ';' // sa(c3))
  call prep('abcdefgh'); read(10, '(a2,1x,a4)', iostat=ios) c3, c1
  call done_in('(a2,1x,a4)', 'a3;a6', ios, sa(c3) // ';' // sa(c1))
  call prep('15'); read(10, '(2pf10.2)', iostat=ios) x1
  call done_in('(2pf10.2)', 'r4', ios, sr4(x1))
  call prep('1.5'); read(10, '(2pf10.2)', iostat=ios) x1
  call done_in('(2pf10.2)', 'r4', ios, sr4(x1))
  call prep('1.5e1'); read(10, '(2pf10.2)', iostat=ios) x1
  call done_in('(2pf10.2)', 'r4', ios, sr4(x1))
  call prep('  +'); read(10, '(i3)', iostat=ios) i1
  call done_in('(i3)', 'i4', ios, si(i1))
  call prep('  -'); read(10, '(f3.0)', iostat=ios) x1
  call done_in('(f3.0)', 'r4', ios, sr4(x1))
  call prep('-0'); read(10, '(i3)', iostat=ios) i1
  call done_in('(i3)', 'i4', ios, si(i1))
  call prep('+17'); read(10, '(i3)', iostat=ios) i1
  call done_in('(i3)', 'i4', ios, si(i1))
  call prep('1.5e'); read(10, '(f6.0)', iostat=ios) x1
  call done_in('(f6.0)', 'r4', ios, sr4(x1))
  call prep('.'); read(10, '(f6.0)', iostat=ios) x1
  call done_in('(f6.0)', 'r4', ios, sr4(x1))
  call prep('inf'); read(10, '(f6.0)', iostat=ios) x1
  call done_in('(f6.0)', 'r4', ios, sr4(x1))
  call prep('-Infinity'); read(10, '(f10.0)', iostat=ios) d1
  call done_in('(f10.0)', 'r8', ios, sr8(d1))
  call prep(' nan '); read(10, '(f6.0)', iostat=ios) x1
  call done_in('(f6.0)', 'r4', ios, sr4(x1))
  call prep('99999999999'); read(10, '(i11)', iostat=ios) i1
  call done_in('(i11)', 'i4', ios, si(i1))
  call prep('99999999999'); read(10, '(i11)', iostat=ios) k1
  call done_in('(i11)', 'i8', ios, si8(k1))
  call prep('1e5'); read(10, '(i5)', iostat=ios) i1
  call done_in('(i5)', 'i4', ios, si(i1))
  call prep('18446744073709551616'); read(10, '(i20)', iostat=ios) k1
  call done_in('(i20)', 'i8', ios, si8(k1))
  call prep('19312792490909067992'); read(10, '(i20)', iostat=ios) k1
  call done_in('(i20)', 'i8', ios, si8(k1))
  call prep('-9223372036854775808'); read(10, '(i20)', iostat=ios) k1
  call done_in('(i20)', 'i8', ios, si8(k1))
  call prep('-9223372036854775809'); read(10, '(i20)', iostat=ios) k1
  call done_in('(i20)', 'i8', ios, si8(k1))
  call prep('  +'); read(10, '(f5.0)', iostat=ios) d1
  call done_in('(f5.0)', 'r8', ios, sr8(d1))
  call prep('E5'); read(10, '(f5.0)', iostat=ios) d1
  call done_in('(f5.0)', 'r8', ios, sr8(d1))
  call prep('12345678'); read(10, '(i3,t2,i2,tr1,i2,tl4,i1)', iostat=ios) i1, i2, i3, i4
  call done_in('(i3,t2,i2,tr1,i2,tl4,i1)', 'i4;i4;i4;i4', ios, &
               si(i1) // ';' // si(i2) // ';' // si(i3) // ';' // si(i4))
  call prep('12345678'); read(10, '(2x,i2,3x,i1)', iostat=ios) i1, i2
  call done_in('(2x,i2,3x,i1)', 'i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('1|2|3'); read(10, '(i1/i1/i1)', iostat=ios) i1, i2, i3
  call done_in('(i1/i1/i1)', 'i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1|2'); read(10, '(i1)', iostat=ios) i1, i2
  call done_in('(i1)', 'i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('1|2'); read(10, '(i1/i1/i1)', iostat=ios) i1, i2, i3
  call done_in('(i1/i1/i1)', 'i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('10 20|30'); read(10, '(2i3)', iostat=ios) i1, i2, i3
  call done_in('(2i3)', 'i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1'); read(10, '(i1,/)', iostat=ios) i1
  call done_in('(i1,/)', 'i4', ios, si(i1))
  call prep('5|6'); read(10, '(/i1)', iostat=ios) i1
  call done_in('(/i1)', 'i4', ios, si(i1))
  call prep('  1.5  2.5'); read(10, '(2f5.0)', iostat=ios) x1, x2
  call done_in('(2f5.0)', 'r4;r4', ios, sr4(x1) // ';' // sr4(x2))
  call prep('  42'); read(10, '(g4.0)', iostat=ios) i1
  call done_in('(g4.0)', 'i4', ios, si(i1))
  call prep(' 1.5'); read(10, '(g4.1)', iostat=ios) x1
  call done_in('(g4.1)', 'r4', ios, sr4(x1))
  call prep('  15'); read(10, '(g4.1)', iostat=ios) x1
  call done_in('(g4.1)', 'r4', ios, sr4(x1))
  call prep('  T'); read(10, '(g3.0)', iostat=ios) l1
  call done_in('(g3.0)', 'l', ios, sl(l1))
  call prep('1.234567890123D+2'); read(10, '(d20.10)', iostat=ios) d1
  call done_in('(d20.10)', 'r8', ios, sr8(d1))
  call prep('0.1'); read(10, '(f5.0)', iostat=ios) d1
  call done_in('(f5.0)', 'r8', ios, sr8(d1))
  call prep('0.1'); read(10, '(f5.0)', iostat=ios) x1
  call done_in('(f5.0)', 'r4', ios, sr4(x1))
  call prep('1.5E3'); read(10, '(es10.2)', iostat=ios) x1
  call done_in('(es10.2)', 'r4', ios, sr4(x1))
  call prep('1.5E3'); read(10, '(en10.2)', iostat=ios) x1
  call done_in('(en10.2)', 'r4', ios, sr4(x1))
  call prep('1e40'); read(10, '(e10.0)', iostat=ios) x1
  call done_in('(e10.0)', 'r4', ios, sr4(x1))
  call prep('1e-50'); read(10, '(e10.0)', iostat=ios) x1
  call done_in('(e10.0)', 'r4', ios, sr4(x1))
  call prep('1e-40'); read(10, '(e10.0)', iostat=ios) x1
  call done_in('(e10.0)', 'r4', ios, sr4(x1))
  call prep('0.000001234'); read(10, '(f12.0)', iostat=ios) x1
  call done_in('(f12.0)', 'r4', ios, sr4(x1))
  call prep('00012.50'); read(10, '(f8.1)', iostat=ios) x1
  call done_in('(f8.1)', 'r4', ios, sr4(x1))
  call prep('12345'); read(10, '(f5.7)', iostat=ios) d1
  call done_in('(f5.7)', 'r8', ios, sr8(d1))
  call prep('101'); read(10, '(b3)', iostat=ios) i1
  call done_in('(b3)', 'i4', ios, si(i1))
  call prep('ff'); read(10, '(z2)', iostat=ios) i1
  call done_in('(z2)', 'i4', ios, si(i1))
  call prep('17'); read(10, '(o2)', iostat=ios) i1
  call done_in('(o2)', 'i4', ios, si(i1))
  call prep(''); read(10, '(i5)', iostat=ios) i1
  call done_in('(i5)', 'i4', ios, si(i1))
  call prep(''); read(10, '(f5.2)', iostat=ios) x1
  call done_in('(f5.2)', 'r4', ios, sr4(x1))
  call prep('1 2'); read(10, '(i1,1x,i1,i1)', iostat=ios) i1, i2, i3
  call done_in('(i1,1x,i1,i1)', 'i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('  3.25  HEAVE'); read(10, '(f6.2,2x,a)', iostat=ios) x1, c1
  call done_in('(f6.2,2x,a)', 'r4;a6', ios, sr4(x1) // ';' // sa(c1))
  call prep('1.5 x'); read(10, '(f5.0)', iostat=ios) x1
  call done_in('(f5.0)', 'r4', ios, sr4(x1))
  call prep('1-'); read(10, '(i2)', iostat=ios) i1
  call done_in('(i2)', 'i4', ios, si(i1))
  call prep('12 3 4'); read(10, '(3i2)', iostat=ios) i1, i2, i3
  call done_in('(3i2)', 'i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1.0e5'); read(10, '(e5.1)', iostat=ios) x1
  call done_in('(e5.1)', 'r4', ios, sr4(x1))
  call prep('1+5'); read(10, '(f3.0)', iostat=ios) x1
  call done_in('(f3.0)', 'r4', ios, sr4(x1))
  call prep('-.5e-1'); read(10, '(f6.0)', iostat=ios) x1
  call done_in('(f6.0)', 'r4', ios, sr4(x1))

  ! --- list-directed input ------------------------------------------------------------
  write(tlist, '(a)') '# What gfortran 12 reads list-directed; made by tools/gen_format_goldens.sh.'
  write(tlist, '(a)') '# Columns: records (separated by "|"), places (i4 int, r4 float, r8 double, l logical,'
  write(tlist, '(a)') '# aN text of declared length N), status (ok, eof, err), values after the one READ'
  write(tlist, '(a)') '# separated by ";" (texts in [ ]). Places start as -999 (numbers), F (logicals) and'
  write(tlist, '(a)') '# z... (texts); one that the read leaves alone keeps it. Read from a sequential file.'
  call prep('1 2 3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1,2,3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('  1 , 2 ,3  '); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1,,3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep(',2'); read(10, *, iostat=ios) i1, i2
  call done_list('i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('1, ,3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('3*7'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('2*,5'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('2* 5'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('2*1.5 3'); read(10, *, iostat=ios) x1, x2, x3
  call done_list('r4;r4;r4', ios, sr4(x1) // ';' // sr4(x2) // ';' // sr4(x3))
  call prep('1 2 /'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1/ 2 3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1,/'); read(10, *, iostat=ios) i1, i2
  call done_list('i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('1 2|3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1|2|3|4'); read(10, *, iostat=ios) i1, i2
  call done_list('i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('|  |1 2'); read(10, *, iostat=ios) i1, i2
  call done_list('i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('1 2 3 4'); read(10, *, iostat=ios) i1, i2
  call done_list('i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('1,2,|3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1 2'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1 x 3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1.5'); read(10, *, iostat=ios) i1
  call done_list('i4', ios, si(i1))
  call prep('+5 -0 007'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1.5D3 1.5+3 1.5-3'); read(10, *, iostat=ios) x1, x2, x3
  call done_list('r4;r4;r4', ios, sr4(x1) // ';' // sr4(x2) // ';' // sr4(x3))
  call prep('-.5 5. 1e5'); read(10, *, iostat=ios) x1, x2, x3
  call done_list('r4;r4;r4', ios, sr4(x1) // ';' // sr4(x2) // ';' // sr4(x3))
  call prep('1.0E+02,3,1d-2'); read(10, *, iostat=ios) d1, x1, d2
  call done_list('r8;r4;r8', ios, sr8(d1) // ';' // sr4(x1) // ';' // sr8(d2))
  call prep('0.1 0.1'); read(10, *, iostat=ios) x1, d1
  call done_list('r4;r8', ios, sr4(x1) // ';' // sr8(d1))
  call prep('Inf -Infinity NaN'); read(10, *, iostat=ios) x1, x2, x3
  call done_list('r4;r4;r4', ios, sr4(x1) // ';' // sr4(x2) // ';' // sr4(x3))
  call prep('1.5e'); read(10, *, iostat=ios) x1
  call done_list('r4', ios, sr4(x1))
  call prep('.TRUE. F t'); read(10, *, iostat=ios) l1, l2, l3
  call done_list('l;l;l', ios, sl(l1) // ';' // sl(l2) // ';' // sl(l3))
  call prep('.t .false. TRUE'); read(10, *, iostat=ios) l1, l2, l3
  call done_list('l;l;l', ios, sl(l1) // ';' // sl(l2) // ';' // sl(l3))
  call prep('T,,F'); read(10, *, iostat=ios) l1, l2, l3
  call done_list('l;l;l', ios, sl(l1) // ';' // sl(l2) // ';' // sl(l3))
  call prep('1'); read(10, *, iostat=ios) l1
  call done_list('l', ios, sl(l1))
  call prep('''it''''s'' "say ""hi"""'); read(10, *, iostat=ios) c8a, c8b
  call done_list('a8;a8', ios, sa(c8a) // ';' // sa(c8b))
  call prep('abc def'); read(10, *, iostat=ios) c8a, c8b
  call done_list('a8;a8', ios, sa(c8a) // ';' // sa(c8b))
  call prep('abc,def'); read(10, *, iostat=ios) c8a, c8b
  call done_list('a8;a8', ios, sa(c8a) // ';' // sa(c8b))
  call prep('''a,b'' ''a/b'''); read(10, *, iostat=ios) c8a, c8b
  call done_list('a8;a8', ios, sa(c8a) // ';' // sa(c8b))
  call prep('''abcdef'''); read(10, *, iostat=ios) c3
  call done_list('a3', ios, sa(c3))
  call prep('2*''ab'''); read(10, *, iostat=ios) c8a, c8b
  call done_list('a8;a8', ios, sa(c8a) // ';' // sa(c8b))
  call prep('''two|lines'''); read(10, *, iostat=ios) c8a
  call done_list('a8', ios, sa(c8a))
  call prep('3 HEAVE 2.5'); read(10, *, iostat=ios) i1, c8a, x1
  call done_list('i4;a8;r4', ios, si(i1) // ';' // sa(c8a) // ';' // sr4(x1))
  call prep('1 2'); read(10, *, iostat=ios) i1, c8a
  call done_list('i4;a8', ios, si(i1) // ';' // sa(c8a))
  call prep('1.5 2.5'); read(10, *, iostat=ios) x1, d1
  call done_list('r4;r8', ios, sr4(x1) // ';' // sr8(d1))
  call prep('4 3.0'); read(10, *, iostat=ios) x1, i1
  call done_list('r4;i4', ios, sr4(x1) // ';' // si(i1))
  call prep('0*5'); read(10, *, iostat=ios) i1
  call done_list('i4', ios, si(i1))
  call prep('99999999999'); read(10, *, iostat=ios) i1
  call done_list('i4', ios, si(i1))
  call prep('1e40'); read(10, *, iostat=ios) x1
  call done_list('r4', ios, sr4(x1))
  call prep('1 2, 3'); read(10, *, iostat=ios) i1, i2, i3
  call done_list('i4;i4;i4', ios, si(i1) // ';' // si(i2) // ';' // si(i3))
  call prep('1 !comment'); read(10, *, iostat=ios) i1, i2
  call done_list('i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('5;6'); read(10, *, iostat=ios) i1, i2
  call done_list('i4;i4', ios, si(i1) // ';' // si(i2))
  call prep('/'); read(10, *, iostat=ios) i1
  call done_list('i4', ios, si(i1))
  call prep(''); read(10, *, iostat=ios) i1
  call done_list('i4', ios, si(i1))
  call prep('1e5 1.e5 .5e1'); read(10, *, iostat=ios) d1, d2, x1
  call done_list('r8;r8;r4', ios, sr8(d1) // ';' // sr8(d2) // ';' // sr4(x1))
  call prep('1' // repeat('0', 129) // ' 0.' // repeat('0', 129) // '1'); read(10, *, iostat=ios) d1, d2
  call done_list('r8;r8', ios, sr8(d1) // ';' // sr8(d2))
  call prep(repeat('1', 125) // '.5'); read(10, *, iostat=ios) x1
  call done_list('r4', ios, sr4(x1))
  call prep('1e10000 1e-10000'); read(10, *, iostat=ios) d1, d2
  call done_list('r8;r8', ios, sr8(d1) // ';' // sr8(d2))
  call prep('+'); read(10, *, iostat=ios) d1
  call done_list('r8', ios, sr8(d1))
  call prep('E5'); read(10, *, iostat=ios) d1
  call done_list('r8', ios, sr8(d1))

  close(tout); close(tin); close(tlist)

contains

  function ieee_nan() result(v)
    use, intrinsic :: ieee_arithmetic
    real :: v
    v = ieee_value(v, ieee_quiet_nan)
  end function

  function ieee_inf() result(v)
    use, intrinsic :: ieee_arithmetic
    real :: v
    v = ieee_value(v, ieee_positive_inf)
  end function
end program
